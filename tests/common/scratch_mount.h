#pragma once

// A small tmpfs of the test's own, where the machine lets a test mount one: a disk that fills
// up, or a file system made read-only, stops root as well as any user. Tests skip with
// `reason()` where it cannot be had.

#include <sys/mount.h>

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

namespace tarnwick::testing {

class ScratchMount {
public:
    explicit ScratchMount(std::size_t bytes) : options_("size=" + std::to_string(bytes)) {
        if (!folder_.isValid()) {
            reason_ = QStringLiteral("no temporary folder");
        } else if (::mount("tmpfs", Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                           options_.c_str()) != 0) {
            reason_ = QStringLiteral("this machine lets no test mount a tmpfs: ") +
                      QString::fromLocal8Bit(std::strerror(errno));
        } else {
            mounted_ = true;
        }
    }
    ~ScratchMount() {
        if (mounted_) ::umount2(Path().c_str(), MNT_DETACH);
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool mounted() const { return mounted_; }
    const QString& reason() const { return reason_; }
    QString filePath(const QString& name) const { return folder_.filePath(name); }
    QStringList entries() const {
        return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    // From now on nothing can be written there, by anyone.
    bool MakeReadOnly() {
        return ::mount("tmpfs", Path().c_str(), "tmpfs",
                       MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, options_.c_str()) == 0;
    }

private:
    std::string Path() const { return QDir::toNativeSeparators(folder_.path()).toStdString(); }

    QTemporaryDir folder_;
    std::string options_;
    bool mounted_ = false;
    QString reason_;
};

}  // namespace tarnwick::testing
