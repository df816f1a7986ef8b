#pragma once

// The check memory of --check-cache: an SQLite database of the working answers of link
// checks, each with when it was got. It is read whole when opened; one that cannot be read
// whole (cut short, of another schema, not a database) is not trusted in part but started
// anew. It is saved by writing a new database beside it and renaming that over it, so that a
// run killed at any point leaves the previous one readable.

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/check_memory.h"

namespace tarnwick {

class CheckCache : public CheckMemory {
public:
    // Seconds since the epoch; a test sets its own.
    using Clock = std::function<int64_t()>;
    static Clock SystemClock();

    // Reads `fileName`, whose answers hold for `maxAgeSeconds`. A missing file is an empty
    // cache; one that cannot be read is too, and warning() says so.
    CheckCache(QString fileName, int64_t maxAgeSeconds, Clock now = SystemClock());

    // Why the file was started anew, in a sentence for the user; empty when it was read.
    const QString& warning() const { return warning_; }
    // Why the file is not taken at all: it holds something else, such as a file named by
    // mistake or another program's database, which a save would replace. Empty when taken;
    // a refused cache is neither read nor saved.
    const QString& refusal() const { return refusal_; }
    int64_t recalled() const { return recalled_; }

    std::optional<RememberedCheck> Recall(std::string_view url) override;
    void Remember(std::string_view url, int32_t status, std::string_view reason) override;

    // Writes the answers still young, the recalled ones with the time they were got; the
    // failure in words, or empty.
    QString Save() const;

    // The layout of the database; one of another version is started anew.
    static constexpr int kSchemaVersion = 1;

private:
    struct Entry {
        int32_t status = 0;
        std::string reason;
        int64_t checkedAt = 0;
    };
    bool Young(const Entry& entry, int64_t now) const;
    QString Load();
    // Why the file's first bytes say it is no cache of ours, even a damaged one; empty if not.
    QString Foreign() const;

    QString fileName_;
    int64_t maxAgeSeconds_;
    Clock now_;
    std::unordered_map<std::string, Entry> entries_;
    QString warning_;
    QString refusal_;
    int64_t recalled_ = 0;
};

}  // namespace tarnwick
