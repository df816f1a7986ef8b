// The user's settings file: what goes in comes out as it was, and trouble is told once.

#include "settings/ini_settings_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/scratch_mount.h"

namespace tarnwick {
namespace {

// The application name becomes the section of the file and the group is joined to the key, so
// Domain under App and Main is stored as Main\Domain in [vosTarnwick].
const QString App = QStringLiteral("vosTarnwick");
const QString Main = QStringLiteral("Main");

// Google Test builds a new fixture for every test, so each one starts in an empty temporary
// folder, and the file does not exist until the test or a store makes it.
class IniSettingsStoreTest : public ::testing::Test {
protected:
    QString fileName() const { return folder.filePath(QStringLiteral("tarnwick.ini")); }
    // A failed ASSERT_TRUE leaves only this helper, not the test that called it. The file closes
    // when the helper returns, so the bytes are on disk before a store opens it.
    void writeFile(const QByteArray& content) {
        QFile file(fileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir folder;
};

TEST_F(IniSettingsStoreTest, ValuesComeBackInTheNextRunExactlyAsWritten) {
    // These are texts that an INI file could bend: outer blanks, list commas, comment and
    // assignment signs, backslashes, quotes, non-ASCII letters, and @Invalid(), which QSettings
    // itself uses to mark an invalid value. QString compares null and empty as equal, so the first
    // case does not tell the two apart.
    const QString values[] = {QString(),
                              QStringLiteral("shop.test"),
                              QStringLiteral("  blanks kept  "),
                              QStringLiteral("a,b, c"),
                              QStringLiteral("x=y;z #not a comment"),
                              QStringLiteral("C:\\reports\\site"),
                              QStringLiteral("\"quoted\""),
                              QStringLiteral("@Invalid()"),
                              QStringLiteral("caf\u00e9 \u65e5\u672c")};
    for (const QString& value : values) {
        {
            // The inner block ends the first store before the next one opens, so the value has to
            // come back through the file and not from memory.
            IniSettingsStore store(fileName());
            store.Write(App, Main, QStringLiteral("Match"), value);
        }
        IniSettingsStore next(fileName());
        // The default is none of the values above, so a lost key shows up as <absent> and cannot
        // pass for the empty value.
        EXPECT_EQ(next.Read(App, Main, QStringLiteral("Match"), QStringLiteral("<absent>")), value)
            << value.toStdString();
        EXPECT_FALSE(next.TakeProblem());
    }
}

TEST_F(IniSettingsStoreTest, AnAbsentKeyGivesTheDefaultAndTheKeysDoNotMix) {
    IniSettingsStore store(fileName());
    EXPECT_EQ(store.Read(App, Main, QStringLiteral("Domain"), QStringLiteral("www.example.com")),
              QStringLiteral("www.example.com"));
    // Three writes share the key Cache and differ only in application or group. Reading /c back
    // after /o and /e were written shows that neither later write replaced it.
    store.Write(App, Main, QStringLiteral("Cache"), QStringLiteral("/c"));
    store.Write(QStringLiteral("other"), Main, QStringLiteral("Cache"), QStringLiteral("/o"));
    store.Write(App, QStringLiteral("Extra"), QStringLiteral("Cache"), QStringLiteral("/e"));
    EXPECT_EQ(store.Read(App, Main, QStringLiteral("Cache"), QString()), QStringLiteral("/c"));
    EXPECT_EQ(store.Read(App, Main, QStringLiteral("Report"), QStringLiteral("-")),
              QStringLiteral("-"));
    EXPECT_FALSE(store.TakeProblem());
}

TEST_F(IniSettingsStoreTest, TheUsersFileLivesInTheConfigFolder) {
    // The variable has to be set before the store is built, because a store without a file name
    // works out its path from the config folder.
    qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
    IniSettingsStore store;
    EXPECT_EQ(store.fileName(), folder.filePath(QStringLiteral("vosTarnwick/tarnwick.ini")));
    // The vosTarnwick folder is not there yet, so this write has to create it as well as the file.
    store.Write(App, Main, QStringLiteral("Domain"), QStringLiteral("shop.test"));
    // The store is still alive here, so the bytes found cannot come from its destructor.
    QFile file(store.fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));  // written at once, not on closing
    EXPECT_TRUE(file.readAll().contains("Main\\Domain=shop.test"));
}

TEST_F(IniSettingsStoreTest, ACorruptFileIsToldOnceWithItsNameAndTheValuesThatReadStay) {
    // The section header lacks its closing bracket, which makes the file invalid from its first
    // line.
    writeFile("[vosTarnwick\nMain\\Domain=shop.test\n");
    IniSettingsStore store(fileName());
    // The problem is already waiting after construction, before any Read. Taking it also clears
    // it, so the second call below gets nothing.
    const std::optional<QString> problem = store.TakeProblem();
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->contains(QDir::toNativeSeparators(fileName())));
    EXPECT_TRUE(problem->contains(QStringLiteral("not a valid settings file")));
    EXPECT_FALSE(store.TakeProblem());

    store.Write(App, Main, QStringLiteral("Cache"), QStringLiteral("/c"));
    EXPECT_FALSE(store.TakeProblem());
    // A second store reads the key from disk, which proves that the write after the trouble
    // reached the file and did not stay in the first store's memory.
    EXPECT_EQ(IniSettingsStore(fileName()).Read(App, Main, QStringLiteral("Cache"), QString()),
              QStringLiteral("/c"));
}

TEST_F(IniSettingsStoreTest, AFolderInThePlaceOfTheFileIsToldOnce) {
    // A folder of that name exists but cannot be opened as a file, so reading fails without any
    // change of permissions and for root too.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("tarnwick.ini")));
    IniSettingsStore store(fileName());
    const std::optional<QString> problem = store.TakeProblem();
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->contains(QStringLiteral("could not be read")));
    EXPECT_TRUE(problem->contains(QStringLiteral("it is a folder")));
    EXPECT_EQ(store.Read(App, Main, QStringLiteral("Domain"), QStringLiteral("d")),
              QStringLiteral("d"));
    // This write cannot succeed either, but the trouble was told at opening and the same store
    // does not tell it again.
    store.Write(App, Main, QStringLiteral("Domain"), QStringLiteral("shop.test"));
    EXPECT_FALSE(store.TakeProblem());
}

TEST_F(IniSettingsStoreTest, AFileThatCannotBeMadeIsToldOnTheFirstWriteOnly) {
    writeFile("not a folder");
    // The parent in this path is an ordinary file, so neither the folder nor the settings file can
    // be created, whoever runs the test.
    const QString inside = fileName() + QStringLiteral("/tarnwick.ini");  // its folder is a file
    IniSettingsStore store(inside);
    EXPECT_FALSE(store.TakeProblem());  // nothing stored yet is no trouble
    store.Write(App, Main, QStringLiteral("Report"), QStringLiteral("/tmp/r"));
    const std::optional<QString> problem = store.TakeProblem();
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->contains(QDir::toNativeSeparators(inside)));
    EXPECT_TRUE(problem->contains(QStringLiteral("could not be written")));
    // The second write fails for the same reason and stays silent, even though the first problem
    // has already been taken.
    store.Write(App, Main, QStringLiteral("Report"), QStringLiteral("/tmp/s"));
    EXPECT_FALSE(store.TakeProblem());
}

TEST_F(IniSettingsStoreTest, AReadOnlyFileIsToldOnTheFirstWrite) {
    // Root ignores permission bits, so the write would succeed and the expected problem would
    // never come.
    if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
    writeFile("[vosTarnwick]\nMain\\Domain=shop.test\n");
    // Only the owner's read bit is left, so the Read below still finds shop.test and the trouble
    // waits for the Write.
    QFile::setPermissions(fileName(), QFile::ReadOwner);
    IniSettingsStore store(fileName());
    EXPECT_EQ(store.Read(App, Main, QStringLiteral("Domain"), QString()),
              QStringLiteral("shop.test"));
    EXPECT_FALSE(store.TakeProblem());
    store.Write(App, Main, QStringLiteral("Domain"), QStringLiteral("other.test"));
    const std::optional<QString> problem = store.TakeProblem();
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->contains(QStringLiteral("read-only")));
}

// A read-only file system stops root too, where the test may mount one.
TEST_F(IniSettingsStoreTest, AFileThatCannotBeWrittenIsToldOnTheFirstWriteAndReadsOn) {
    testing::ScratchMount disk(64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason().toStdString();
    const QString file = disk.filePath(QStringLiteral("tarnwick.ini"));
    // The temporary store ends with this statement, so the file is complete before the disk turns
    // read-only. Afterwards it could no longer be created.
    IniSettingsStore(file).Write(App, Main, QStringLiteral("Domain"), QStringLiteral("shop.test"));
    ASSERT_TRUE(disk.MakeReadOnly());

    IniSettingsStore store(file);
    EXPECT_FALSE(store.TakeProblem());
    EXPECT_EQ(store.Read(App, Main, QStringLiteral("Domain"), QString()),
              QStringLiteral("shop.test"));
    store.Write(App, Main, QStringLiteral("Domain"), QStringLiteral("other.test"));
    const std::optional<QString> problem = store.TakeProblem();
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->contains(QDir::toNativeSeparators(file)));
    EXPECT_TRUE(problem->contains(QStringLiteral("could not be written")));
    // Another key on the same store is not told again: the limit is one report for the store, not
    // one for each key.
    store.Write(App, Main, QStringLiteral("Cache"), QStringLiteral("/c"));
    EXPECT_FALSE(store.TakeProblem());
    // The run goes on with what it was given.
    EXPECT_EQ(store.Read(App, Main, QStringLiteral("Domain"), QString()),
              QStringLiteral("other.test"));
}

}  // namespace
}  // namespace tarnwick
