/*
 * Keeps settings in a QSettings INI file and turns trouble with that file into at most one message
 * per store object. The constructors check the status after opening, and each write syncs and then
 * checks again. Both checks hand their text to report, which keeps the first and drops later ones
 * until the caller collects it with TakeProblem.
 */
#include "settings/ini_settings_store.h"

#include <QDir>
#include <QFileInfo>

namespace tarnwick {
namespace {

// QSettings ends the group at the first slash, so "vosTarnwick", "Main" and "Cache" become
// Main\Cache under [vosTarnwick].
QString Key(const QString& application, const QString& section, const QString& key) {
    return application + u'/' + section + u'/' + key;
}

enum class Access { Reading, Writing };

// Why the file cannot be opened, as far as the file system tells.
QString AccessReason(const QString& fileName, Access access) {
    // The tests go from the file outward: the folder is blamed only when nothing exists at the
    // file's own path.
    const QFileInfo file(fileName);
    if (file.isDir()) return QStringLiteral("it is a folder, not a file");
    if (file.exists())
        return access == Access::Writing ? QStringLiteral("the file is read-only")
                                         : QStringLiteral("the file is not readable");
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("its folder %1 cannot be made").arg(folder.filePath());
    return QStringLiteral("its folder %1 is read-only").arg(folder.filePath());
}

}  // namespace

IniSettingsStore::IniSettingsStore()
    : settings_(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vosTarnwick"),
                QStringLiteral("tarnwick")) {
    checkRead();
}

IniSettingsStore::IniSettingsStore(const QString& fileName)
    : settings_(fileName, QSettings::IniFormat) {
    checkRead();
}

QString IniSettingsStore::Read(const QString& application, const QString& section,
                               const QString& key, const QString& fallback) {
    // An invalid value means the key is absent. A stored empty text is valid and comes back empty,
    // not as the fallback.
    const QVariant value = settings_.value(Key(application, section, key));
    return value.isValid() ? value.toString() : fallback;
}

void IniSettingsStore::Write(const QString& application, const QString& section, const QString& key,
                             const QString& value) {
    settings_.setValue(Key(application, section, key), value);
    // Without this, QSettings would write at a later time of its own, and the check below would
    // not yet know how this write went.
    settings_.sync();
    checkWrite();
}

// Empties the slot but leaves reported_ set, so a second call gives nothing and no later problem
// refills it.
std::optional<QString> IniSettingsStore::TakeProblem() { return std::exchange(problem_, {}); }

void IniSettingsStore::checkRead() {
    const QSettings::Status status = settings_.status();
    // A settings file that does not exist yet counts as NoError, so a first run raises no message.
    if (status == QSettings::NoError) return;
    const QString reason = status == QSettings::FormatError
                               ? QStringLiteral("it is not a valid settings file")
                               : AccessReason(fileName(), Access::Reading);
    // As report lets one message through, this one must also tell that saving will fail; a later
    // write message would be dropped.
    report(QStringLiteral("The settings file %1 could not be read: %2. The program goes on with "
                          "the values in the window%3.")
               .arg(QDir::toNativeSeparators(fileName()), reason,
                    settings_.isWritable() ? QString() : QStringLiteral("; they cannot be saved")));
}

void IniSettingsStore::checkWrite() {
    // A status once set stays; whether the file takes a write is asked of the file itself.
    if (settings_.status() != QSettings::AccessError && settings_.isWritable()) return;
    report(
        QStringLiteral("The settings file %1 could not be written: %2. The program goes on "
                       "with the values in the window; they are not saved.")
            .arg(QDir::toNativeSeparators(fileName()), AccessReason(fileName(), Access::Writing)));
}

void IniSettingsStore::report(const QString& problem) {
    // One message for a run: the user learns of the trouble once, not on every box left.
    if (reported_) return;
    reported_ = true;
    problem_ = problem;
}

}  // namespace tarnwick
