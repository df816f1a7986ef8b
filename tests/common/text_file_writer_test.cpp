/*
 * Checks what WriteTextFile and TextFileWriter leave on disk, after failures as well as successes.
 * The result of WriteTextFile tests true when the write failed, so ASSERT_FALSE stands for a write
 * that worked. Several cases write "old" first, then make a second attempt that fails or is
 * dropped, and read the bytes back to see that the older file outlived it. Folder listings show
 * whether a stray file was left beside the target.
 */
#include "common/text_file_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "scratch_mount.h"

namespace tarnwick {
namespace {

// A file that cannot be opened gives a marker text instead of no bytes, so it cannot pass for an
// empty file.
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

    // The second text is shorter, 3 bytes after 14, so writing over the old bytes without cutting
    // the file would leave a tail.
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

// Lines written in chunks come out as the whole text encoded at once: a pair of surrogates
// astride a chunk of a long line, lines astride the buffer that goes to the disk.
TEST(TextFileWriter, LinesWrittenInChunksMatchTheWholeTextEncodedAtOnce) {
    const QString emoji = QStringLiteral("\U0001F600");
    // The letters fill units 0 to 16382, which puts the two surrogates of the emoji at units 16383
    // and 16384: a cut after 16 * 1024 units falls between them.
    QStringList longLine{QString(16 * 1024 - 1, u'a') + emoji + QString(40'000, u'\u00e9')};
    QStringList manyLines;
    for (int i = 0; i < 20'000; ++i) manyLines.append(QString::number(i) + emoji);
    for (const QStringList& lines : {longLine, manyLines}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("big.txt"));
        ASSERT_FALSE(WriteTextFile(path, lines, TextEncoding::Utf8));
        EXPECT_EQ(ReadAll(path),
                  (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }
}

TEST(TextFileWriter, AWriterDroppedWithoutCommitLeavesTheOlderFileAndNoOther) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.txt"));
    ASSERT_FALSE(WriteTextFile(path, {QStringLiteral("old")}, TextEncoding::Utf8));
    {
        // Commit is not called, and the inner block destroys the writer before the checks look at
        // the folder.
        TextFileWriter file(path, TextEncoding::Utf8);
        for (int i = 0; i < 10'000; ++i) file.Append(QStringLiteral("new line"));
    }
    EXPECT_EQ(ReadAll(path), QByteArray("old\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.txt")});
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
    // Only the folder loses its write permission. The file itself could still be opened and
    // overwritten, so a writer that did so would succeed here and lose the old text.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(WriteTextFile(path, {QStringLiteral("new")}, TextEncoding::Utf8));
    // The permission must come back before `dir` is destroyed, or the folder's contents could not
    // be removed. That is also why the check above is an EXPECT, which does not leave the test
    // early.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(ReadAll(path), QByteArray("old\r\n"));
}

TEST(TextFileWriter, AFullDiskOrAReadOnlyDiskLeavesTheOlderFileWhole) {
    testing::ScratchMount disk(64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason().toStdString();
    const QString path = disk.filePath(QStringLiteral("keep.txt"));
    ASSERT_FALSE(WriteTextFile(path, {QStringLiteral("old")}, TextEncoding::Utf8));

    // 2000 lines of 102 bytes with their line ends make 204,000 bytes, against the 65,536 of the
    // disk.
    const QStringList tooMuch(2000, QString(100, u'x'));
    const auto full = WriteTextFile(path, tooMuch, TextEncoding::Utf8);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->Message(), QStringLiteral("Could not write ") + path +
                                   QStringLiteral(": no space left on device"));
    EXPECT_EQ(ReadAll(path), QByteArray("old\r\n"));
    // entries() lists hidden files too, so a half-written file under a hidden name would show.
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
