#include "common/text_file_writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

#include "scratch_mount.h"

namespace tarnwick {
namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<unreadable>");
    return file.readAll();
}

TEST(TextFileWriter, EveryLineEndsInCrLfAndTheFileIsReplacedWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    ASSERT_FALSE(WriteTextFile(path, {QStringLiteral("one"), QString(), QStringLiteral("three")},
                               TextEncoding::Utf8));
    EXPECT_EQ(ReadAll(path), QByteArray("one\r\n\r\nthree\r\n"));

    ASSERT_FALSE(WriteTextFile(path, {QStringLiteral("x")}, TextEncoding::Utf8));
    EXPECT_EQ(ReadAll(path), QByteArray("x\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.txt")});
}

TEST(TextFileWriter, WritesUtf8Bytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("u.xml"));
    ASSERT_FALSE(WriteTextFile(path, {QStringLiteral("caf\u00e9")}, TextEncoding::Utf8));
    EXPECT_EQ(ReadAll(path), QByteArray("caf\xc3\xa9\r\n"));
}

TEST(TextFileWriter, AMissingFolderIsReportedWithTheNameAndReason) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no/such/folder/r.txt"));
    const auto failure = WriteTextFile(path, {QStringLiteral("x")}, TextEncoding::Utf8);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->fileName, path);
    EXPECT_FALSE(failure->reason.isEmpty());
    EXPECT_TRUE(failure->Message().contains(path));
}

TEST(TextFileWriter, AFailedWriteLeavesTheOlderFileWhole) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write into a read-only folder";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.txt"));
    ASSERT_FALSE(WriteTextFile(path, {QStringLiteral("old")}, TextEncoding::Utf8));
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(WriteTextFile(path, {QStringLiteral("new")}, TextEncoding::Utf8));
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
    EXPECT_EQ(ReadAll(path), QByteArray("old\r\n"));
}

TEST(TextFileWriter, AFullDiskOrAReadOnlyDiskLeavesTheOlderFileWhole) {
    testing::ScratchMount disk(64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason().toStdString();
    const QString path = disk.filePath(QStringLiteral("keep.txt"));
    ASSERT_FALSE(WriteTextFile(path, {QStringLiteral("old")}, TextEncoding::Utf8));

    const QStringList tooMuch(2000, QString(100, u'x'));
    const auto full = WriteTextFile(path, tooMuch, TextEncoding::Utf8);
    ASSERT_TRUE(full);
    EXPECT_TRUE(full->Message().startsWith(QStringLiteral("Could not write ") + path + u':'));
    EXPECT_EQ(ReadAll(path), QByteArray("old\r\n"));
    EXPECT_EQ(disk.entries(), QStringList{QStringLiteral("keep.txt")});

    ASSERT_TRUE(disk.MakeReadOnly());
    const auto readOnly = WriteTextFile(path, {QStringLiteral("new")}, TextEncoding::Utf8);
    ASSERT_TRUE(readOnly);
    EXPECT_FALSE(readOnly->reason.isEmpty());
    EXPECT_EQ(ReadAll(path), QByteArray("old\r\n"));
}

TEST(TextFileWriter, AFolderInTheWayIsAFailure) {
    QTemporaryDir dir;
    EXPECT_TRUE(WriteTextFile(dir.path(), {QStringLiteral("x")}, TextEncoding::Utf8));
}

}  // namespace
}  // namespace tarnwick
