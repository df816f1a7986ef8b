#pragma once

#include <QHash>

#include "common/settings_store.h"

namespace tarnwick {

// Keeps the values for this run only: for tests and for the command line, which never touch
// the user's persisted settings.
class MemorySettingsStore : public SettingsStore {
public:
    QString Read(const QString& application, const QString& section, const QString& key,
                 const QString& fallback) override {
        return values_.value(Address(application, section, key), fallback);
    }
    void Write(const QString& application, const QString& section, const QString& key,
               const QString& value) override {
        values_.insert(Address(application, section, key), value);
    }
    std::optional<QString> TakeProblem() override { return std::nullopt; }

    bool Contains(const QString& application, const QString& section, const QString& key) const {
        return values_.contains(Address(application, section, key));
    }

private:
    static QString Address(const QString& application, const QString& section, const QString& key) {
        return application + u'/' + section + u'/' + key;
    }
    QHash<QString, QString> values_;
};

}  // namespace tarnwick
