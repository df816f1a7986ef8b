#pragma once

#include <QSettings>

#include "common/settings_store.h"

namespace tarnwick {

// The user's persisted settings: an INI file in the user's config folder
// (~/.config/vosTarnwick/tarnwick.ini on Linux), one [application] group per application with
// its keys as section\key. Each write reaches the file at once.
//
// A file that cannot be read or written is reported once through TakeProblem, naming the file
// and the reason; the store goes on with what it holds.
class IniSettingsStore : public SettingsStore {
public:
    IniSettingsStore();
    explicit IniSettingsStore(const QString& fileName);

    QString Read(const QString& application, const QString& section, const QString& key,
                 const QString& fallback) override;
    void Write(const QString& application, const QString& section, const QString& key,
               const QString& value) override;
    std::optional<QString> TakeProblem() override;

    QString fileName() const { return settings_.fileName(); }

private:
    void checkRead();
    void checkWrite();
    void report(const QString& problem);

    QSettings settings_;
    std::optional<QString> problem_;
    bool reported_ = false;
};

}  // namespace tarnwick
