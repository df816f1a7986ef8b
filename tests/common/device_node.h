#pragma once

// A character device for a test to write to. As root it is a node of the test's own in the
// test's folder, so that a writer that wrongly replaced it would destroy only that copy; for
// any other user it is the system's, which that user cannot replace. Empty where root may make
// no node.

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QFile>
#include <QString>

namespace tarnwick::testing {

// /dev/null is 1, 3; /dev/full is 1, 7.
inline QString CharacterDevice(const QString& folder, const QString& name, unsigned major,
                               unsigned minor) {
    if (::geteuid() != 0) return QStringLiteral("/dev/") + name;
    const QString path = folder + u'/' + name;
    if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(major, minor)) != 0)
        return {};
    return path;
}

inline bool IsCharacterDevice(const QString& path) {
    struct stat found {};
    return ::lstat(QFile::encodeName(path).constData(), &found) == 0 && S_ISCHR(found.st_mode);
}

}  // namespace tarnwick::testing
