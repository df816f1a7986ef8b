// Where a whole file goes, by what stands under its name: a regular file is replaced whole, a
// device or a FIFO is written in place and stays what it is, "-" is standard output.

#include "common/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "common/text_file_writer.h"
#include "device_node.h"

namespace tarnwick {
namespace {

using testing::CharacterDevice;

// More than a pipe holds, so that a FIFO's reader must keep up with the writer.
QStringList ManyLines() {
    QStringList lines;
    for (int i = 0; i < 20'000; ++i) lines.append(QStringLiteral("line ") + QString::number(i));
    return lines;
}

QByteArray AsWritten(const QStringList& lines) {
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<unreadable>");
    return file.readAll();
}

// What lstat finds under the name: S_IFREG, S_IFLNK, S_IFCHR, ...; 0 for nothing.
mode_t KindAt(const QString& path) {
    struct stat found {};
    if (::lstat(QFile::encodeName(path).constData(), &found) != 0) return 0;
    return found.st_mode & S_IFMT;
}

// Reads a FIFO on a thread of its own until its writer closes it, for 20 s at most. Opened
// before the writer comes, so that the writer's open does not wait.
class FifoReader {
public:
    explicit FifoReader(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK)),
          thread_([this] { Read(); }) {}
    ~FifoReader() {
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    QByteArray Take() {
        if (thread_.joinable()) thread_.join();
        return bytes_;
    }

private:
    void Read() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (fd_ >= 0 && std::chrono::steady_clock::now() < deadline) {
            pollfd ready{fd_, POLLIN, 0};
            if (::poll(&ready, 1, 100) <= 0) continue;
            char buffer[64 * 1024];
            const ssize_t size = ::read(fd_, buffer, sizeof buffer);
            if (size > 0)
                bytes_.append(buffer, size);
            else if (size == 0 || errno != EAGAIN)
                return;  // the writer has closed it
        }
    }

    int fd_;
    QByteArray bytes_;
    std::thread thread_;
};

// Standard output sent to `path` opened for appending, as `>>` opens it, for the object's life.
class StdoutTo {
public:
    explicit StdoutTo(const QString& path) : saved_(::dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND);
        ::dup2(fd, STDOUT_FILENO);
        ::close(fd);
    }
    ~StdoutTo() {
        std::fflush(stdout);
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
    }
    StdoutTo(const StdoutTo&) = delete;
    StdoutTo& operator=(const StdoutTo&) = delete;

private:
    int saved_;
};

// A target made for one case: the name given to the writer, whether it is written in place,
// the kind that must stand under it afterwards (0: not looked at), the bytes that reached it,
// and what must last while it is written.
struct Target {
    QString name;
    bool inPlace = false;
    mode_t kindAfter = S_IFREG;
    std::function<QByteArray()> received;
    std::shared_ptr<void> during;
};

Target StandardOutputCase(const QDir& dir, const QString& name) {
    // Earlier output stays: standard output is written as it stands, not reopened or replaced.
    const QString capture = dir.filePath(QStringLiteral("stdout"));
    {
        QFile file(capture);
        if (file.open(QIODevice::WriteOnly)) file.write("earlier\n");
    }
    auto redirect = std::make_shared<StdoutTo>(capture);
    return {name, true, 0,
            [capture] {
                const QByteArray all = ReadAll(capture);
                return all.startsWith("earlier\n") ? all.sliced(8) : QByteArray("<earlier lost>");
            },
            redirect};
}

TEST(OutputFile, TheTextReachesEachKindOfTargetWhichStaysWhatItWas) {
    const struct {
        const char* name;
        std::function<Target(const QDir&)> make;
    } cases[] = {
        {"a new file",
         [](const QDir& dir) {
             const QString path = dir.filePath(QStringLiteral("new.txt"));
             return Target{path, false, S_IFREG, [path] { return ReadAll(path); }, nullptr};
         }},
        {"an existing file",
         [](const QDir& dir) {
             const QString path = dir.filePath(QStringLiteral("old.txt"));
             EXPECT_FALSE(WriteTextFile(path, {QStringLiteral("old")}, TextEncoding::Utf8));
             return Target{path, false, S_IFREG, [path] { return ReadAll(path); }, nullptr};
         }},
        // The link stays; the file it leads to is the one written.
        {"a symbolic link to a file",
         [](const QDir& dir) {
             const QString file = dir.filePath(QStringLiteral("file.txt"));
             const QString link = dir.filePath(QStringLiteral("link.txt"));
             EXPECT_FALSE(WriteTextFile(file, {QStringLiteral("old")}, TextEncoding::Utf8));
             EXPECT_TRUE(QFile::link(file, link));
             return Target{link, false, S_IFLNK, [file] { return ReadAll(file); }, nullptr};
         }},
        {"a FIFO",
         [](const QDir& dir) {
             const QString path = dir.filePath(QStringLiteral("fifo"));
             EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
             auto reader = std::make_shared<FifoReader>(path);
             return Target{path, true, S_IFIFO, [reader] { return reader->Take(); }, reader};
         }},
        {"-", [](const QDir& dir) { return StandardOutputCase(dir, QStringLiteral("-")); }},
        {"/dev/stdout",
         [](const QDir& dir) { return StandardOutputCase(dir, QStringLiteral("/dev/stdout")); }},
    };
    const QStringList lines = ManyLines();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        Target target = c.make(QDir(folder.path()));
        std::optional<WriteFailure> failure = WriteTextFile(target.name, lines, TextEncoding::Utf8);
        target.during.reset();  // standard output is the test's own again
        EXPECT_EQ(IsWrittenInPlace(target.name), target.inPlace);
        EXPECT_FALSE(failure) << failure->Message().toStdString();
        EXPECT_EQ(target.received(), AsWritten(lines));
        if (target.kindAfter != 0) {
            EXPECT_EQ(KindAt(target.name), target.kindAfter);
        }
    }
}

TEST(OutputFile, ACharacterDeviceIsWrittenInPlaceAndStaysADevice) {
    QTemporaryDir folder;
    const QString null = CharacterDevice(folder.path(), QStringLiteral("null"), 1, 3);
    if (null.isEmpty()) GTEST_SKIP() << "root may make no device node here";
    EXPECT_TRUE(IsWrittenInPlace(null));
    EXPECT_FALSE(WriteTextFile(null, ManyLines(), TextEncoding::Utf8));
    EXPECT_EQ(KindAt(null), S_IFCHR);
}

// The older file is not written over but replaced: a hard link to it keeps the older text,
// and the new file has the older one's permissions, also through a symbolic link.
TEST(OutputFile, ARegularFileIsReplacedByOneWithItsPermissions) {
    QTemporaryDir folder;
    const QDir dir(folder.path());
    const QString file = dir.filePath(QStringLiteral("report.txt"));
    const QString hardLink = dir.filePath(QStringLiteral("older.txt"));
    const QString symLink = dir.filePath(QStringLiteral("latest.txt"));
    ASSERT_FALSE(WriteTextFile(file, {QStringLiteral("old")}, TextEncoding::Utf8));
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(hardLink).constData()),
              0);
    ASSERT_TRUE(QFile::link(file, symLink));

    for (const QString& name : {file, symLink}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_FALSE(WriteTextFile(name, {name}, TextEncoding::Utf8));
        EXPECT_EQ(ReadAll(file), name.toUtf8() + "\r\n");
        EXPECT_EQ(ReadAll(hardLink), QByteArray("old\r\n"));
        struct stat found {};
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &found), 0);
        EXPECT_EQ(found.st_mode & 07777, 0640u);
    }
    EXPECT_EQ(KindAt(symLink), S_IFLNK);
    EXPECT_EQ(dir.entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{QStringLiteral("latest.txt"), QStringLiteral("older.txt"),
                           QStringLiteral("report.txt")}));
}

// A socket bound at `path`, closed with the object.
class BoundSocket {
public:
    explicit BoundSocket(const QString& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (static_cast<size_t>(name.size()) >= sizeof address.sun_path) return;
        std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
        bound_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~BoundSocket() { ::close(fd_); }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;
    bool bound() const { return bound_; }

private:
    int fd_;
    bool bound_ = false;
};

TEST(OutputFile, ATargetThatTakesNoTextFailsWithWhyAndStaysWhatItWas) {
    QTemporaryDir folder;
    const QString full = CharacterDevice(folder.path(), QStringLiteral("full"), 1, 7);
    if (full.isEmpty()) GTEST_SKIP() << "root may make no device node here";
    const QString socketPath = QDir(folder.path()).filePath(QStringLiteral("socket"));
    const BoundSocket socket(socketPath);
    ASSERT_TRUE(socket.bound());
    const struct {
        QString name;
        const char* message;
        mode_t kindAfter;
    } cases[] = {
        {full, "no space left on device", S_IFCHR},
        {socketPath, "a socket of that name is in the way", S_IFSOCK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const auto failure = WriteTextFile(c.name, ManyLines(), TextEncoding::Utf8);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->Message(), QStringLiteral("Could not write ") + c.name +
                                          QStringLiteral(": ") + QString::fromUtf8(c.message));
        EXPECT_EQ(KindAt(c.name), c.kindAfter);
    }
    // Standard output that is full is named as such.
    std::optional<WriteFailure> failure;
    {
        const StdoutTo redirect(full);
        failure = WriteTextFile(QStringLiteral("-"), {QStringLiteral("x")}, TextEncoding::Utf8);
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Message(),
              QStringLiteral("Could not write standard output: no space left on device"));
}

}  // namespace
}  // namespace tarnwick
