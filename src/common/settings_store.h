#pragma once

#include <QString>
#include <optional>

namespace tarnwick {

// The per-user store of text values, each addressed by application, section and key.
// Values are plain text: nothing is trimmed, validated or converted on the way in or out.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The stored text of the key, or `fallback` when the key is absent. A key stored with the
    // empty text gives the empty text.
    virtual QString Read(const QString& application, const QString& section, const QString& key,
                         const QString& fallback) = 0;

    // Creates or replaces the value.
    virtual void Write(const QString& application, const QString& section, const QString& key,
                       const QString& value) = 0;

    // What went wrong with the store since the last call, in words for the user (naming the
    // settings file and the reason), or nothing. Reading clears it.
    virtual std::optional<QString> TakeProblem() = 0;
};

}  // namespace tarnwick
