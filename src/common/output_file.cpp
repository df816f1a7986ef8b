#include "common/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

namespace tarnwick {

namespace {

// The system's words for an error, begun in lower case as the rest of a message is; a full disk
// in words of its own, whatever the locale's.
QString ErrorReason(int error) {
    if (error == ENOSPC) return QStringLiteral("no space left on device");
    if (error == EDQUOT) return QStringLiteral("the disk quota is used up");
    char buffer[256];
    QString reason = QString::fromLocal8Bit(strerror_r(error, buffer, sizeof buffer));
    if (!reason.isEmpty()) reason[0] = reason[0].toLower();
    return reason;
}

// The file a chain of symbolic links ends at; the name itself when it is no link.
QString LinkEnd(const QString& fileName) {
    QFileInfo info(fileName);
    for (int hop = 0; hop < 40 && info.isSymLink(); ++hop) info.setFile(info.symLinkTarget());
    return info.filePath();
}

// What is written in place rather than replaced.
bool IsDeviceOrFifo(mode_t mode) { return S_ISCHR(mode) || S_ISBLK(mode) || S_ISFIFO(mode); }

QByteArray RandomSuffix() {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray suffix(8, '.');
    for (qsizetype i = 1; i < suffix.size(); ++i)
        suffix[i] = Letters[QRandomGenerator::global()->bounded(int{sizeof Letters - 1})];
    return suffix;
}

}  // namespace

bool IsStandardOutput(QStringView fileName) {
    return fileName == u"-" || fileName == u"/dev/stdout";
}

bool IsWrittenInPlace(const QString& fileName) {
    if (IsStandardOutput(fileName)) return true;
    struct stat found {};
    return ::stat(QFile::encodeName(fileName).constData(), &found) == 0 &&
           IsDeviceOrFifo(found.st_mode);
}

OutputFile::OutputFile(const QString& fileName) {
    if (fileName.isEmpty()) {
        Fail(QStringLiteral("the file name is empty"));
        return;
    }
    if (IsStandardOutput(fileName)) {
        kind_ = Kind::StandardOutput;
        fd_ = STDOUT_FILENO;
        return;
    }
    const QByteArray path = QFile::encodeName(fileName);
    struct stat found {};
    const bool exists = ::stat(path.constData(), &found) == 0;
    if (exists && S_ISDIR(found.st_mode)) {
        Fail(QStringLiteral("a folder of that name is in the way"));
    } else if (exists && S_ISSOCK(found.st_mode)) {
        Fail(QStringLiteral("a socket of that name is in the way"));
    } else if (exists && IsDeviceOrFifo(found.st_mode)) {
        // No O_CREAT: what is opened is the device found, or nothing. A FIFO waits here for
        // its reader.
        kind_ = Kind::InPlace;
        fd_ = ::open(path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        struct stat opened {};
        if (fd_ < 0)
            FailWithError(errno);
        else if (::fstat(fd_, &opened) == 0 && S_ISREG(opened.st_mode))
            Fail(QStringLiteral("it became a regular file while it was opened"));
    } else {
        OpenReplacement(fileName, exists, found.st_mode);
    }
}

void OutputFile::OpenReplacement(const QString& fileName, bool exists, unsigned mode) {
    target_ = QFile::encodeName(LinkEnd(fileName));
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        const QByteArray name = target_ + RandomSuffix();
        // 0666 as any new file: the umask takes its share.
        fd_ = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) temporary_ = name;
        if (fd_ < 0 && errno != EEXIST) return FailWithError(errno);
    }
    if (fd_ < 0) return Fail(QStringLiteral("no temporary file could be made beside it"));
    if (exists && ::fchmod(fd_, mode & 07777) != 0) FailWithError(errno);
}

OutputFile::~OutputFile() {
    Close();
    if (!temporary_.isEmpty()) ::unlink(temporary_.constData());
}

void OutputFile::Fail(const QString& reason) {
    if (failure_.isEmpty()) failure_ = reason;
    Close();
    if (!temporary_.isEmpty()) ::unlink(temporary_.constData());
    temporary_.clear();
}

void OutputFile::FailWithError(int error) { Fail(ErrorReason(error)); }

void OutputFile::Close() {
    // Standard output stays open for what else the program says there.
    if (fd_ >= 0 && kind_ != Kind::StandardOutput) ::close(fd_);
    fd_ = -1;
}

void OutputFile::Write(QByteArrayView bytes) {
    const char* at = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0 && fd_ >= 0) {
        const ssize_t written = ::write(fd_, at, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return FailWithError(written < 0 ? errno : EIO);
        at += written;
        left -= written;
    }
}

void OutputFile::Commit() {
    if (fd_ < 0) return;
    if (kind_ == Kind::StandardOutput) {
        fd_ = -1;
        return;
    }
    if (kind_ == Kind::Replaced && ::fdatasync(fd_) != 0 && errno != EINVAL)
        return FailWithError(errno);
    const int fd = fd_;
    fd_ = -1;
    // A file system that writes late (NFS) tells of a full disk only here.
    if (::close(fd) != 0 && errno != EINTR) return FailWithError(errno);
    if (kind_ != Kind::Replaced) return;
    if (::rename(temporary_.constData(), target_.constData()) != 0) return FailWithError(errno);
    temporary_.clear();
}

}  // namespace tarnwick
