/*
 * Keeps the working answers of link checks in a map and carries them between runs in an SQLite
 * file. The constructor first judges the file's raw header and refuses a foreign file, then loads
 * the rows; a load that fails at any point empties the map and sets a warning. Recall and Remember
 * touch only the map, and nothing reaches the disk until Save writes the entries still young. A
 * refusal blocks Save, while a warning leaves it free to replace the file.
 */
#include "engine/check_cache/check_cache.h"

#include <sqlite3.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tarnwick {

namespace {

// The database's mark as this program's check cache ("Trnk").
constexpr int kApplicationId = 0x54726e6b;

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Copies the message, which belongs to the connection and may change with the next call on it, so
// it must be fetched before the database is closed.
QString ErrorOf(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// Null when the SQL does not compile; the reason then stays with the connection for ErrorOf.
Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return Statement(statement);
}

// The one number a PRAGMA answers, or nothing when it cannot be read.
std::optional<int64_t> PragmaNumber(sqlite3* db, const char* sql) {
    const Statement statement = Prepare(db, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(statement.get(), 0);
}

// Every page of the file is read and checked, so that a database cut short is never read in
// part; what is wrong with it, or empty.
QString Damage(sqlite3* db) {
    const Statement statement = Prepare(db, "PRAGMA quick_check");
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return ErrorOf(db);
    const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    // A sound database answers with the single row "ok", so the first row is enough to decide.
    if (answer != nullptr && std::string_view(answer) == "ok") return {};
    return QStringLiteral("the database is damaged or cut short");
}

// The view points into SQLite's memory and ends with the next step of the statement, so callers
// copy it at once. A NULL column reads as empty.
std::string_view TextColumn(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr
               ? std::string_view()
               : std::string_view(
                     text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Redirects count as working: 200 and 399 do, 404 and 0 (no answer) do not.
bool IsWorking(int32_t status) { return status >= 200 && status < 400; }

}  // namespace

CheckCache::Clock CheckCache::SystemClock() {
    return [] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
}

CheckCache::CheckCache(QString fileName, int64_t maxAgeSeconds, Clock now)
    : fileName_(std::move(fileName)), maxAgeSeconds_(maxAgeSeconds), now_(std::move(now)) {
    // Foreign must come before Load: a load failure only warns, and the next Save would then
    // overwrite another program's file.
    if (const QString foreign = Foreign(); !foreign.isEmpty()) {
        refusal_ = QStringLiteral("the check cache ") + fileName_ + QStringLiteral(" is ") +
                   foreign + QStringLiteral(": name another file, or remove this one");
        return;
    }
    if (const QString problem = Load(); !problem.isEmpty()) {
        // Load may have stored some rows before it failed, and a partial read is not kept.
        entries_.clear();
        warning_ = QStringLiteral("the check cache ") + fileName_ +
                   QStringLiteral(" could not be read (") + problem +
                   QStringLiteral("), so it is started anew");
    }
}

QString CheckCache::Foreign() const {
    QFile file(fileName_);
    // A file that cannot be opened, or a short one, is for Load to judge; a database cut short
    // keeps its first page, and so its header.
    if (!file.open(QIODevice::ReadOnly)) return {};
    // 72 bytes reach just past the application id, which an SQLite header holds in bytes 68 to 71.
    const QByteArray header = file.read(72);
    static const QByteArray sqlite("SQLite format 3\0", 16);
    if (header.size() >= 16 && !header.startsWith(sqlite))
        return QStringLiteral("no SQLite database");
    if (header.size() < 72) return {};
    // Goes through uchar because a plain char may be signed, and a byte from 0x80 up would then
    // spill ones into the higher bits.
    const auto byte = [&header](int at) {
        return static_cast<uint32_t>(static_cast<uchar>(header[at]));
    };
    // The header stores the id big-endian: the bytes 54 72 6e 6b give 0x54726e6b.
    const uint32_t id = byte(68) << 24 | byte(69) << 16 | byte(70) << 8 | byte(71);
    if (id != static_cast<uint32_t>(kApplicationId))
        return QStringLiteral("a database of another program");
    return {};
}

QString CheckCache::Load() {
    // A first run has no file yet, which is an empty cache and no reason to warn.
    if (!QFile::exists(fileName_)) return {};
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(QFile::encodeName(fileName_).constData(), &opened,
                                       SQLITE_OPEN_READONLY, nullptr);
    // Owned before the status is tested, since a failed open usually still yields a connection
    // that holds the message and must be closed.
    const Database db(opened);
    if (status != SQLITE_OK) return ErrorOf(db.get());
    if (const QString damage = Damage(db.get()); !damage.isEmpty()) return damage;
    if (PragmaNumber(db.get(), "PRAGMA application_id") != kApplicationId)
        return QStringLiteral("it is not a check cache of this program");
    // A version that cannot be read differs from kSchemaVersion too, and is reported as 0.
    if (const auto version = PragmaNumber(db.get(), "PRAGMA user_version");
        version != kSchemaVersion)
        return QStringLiteral("its schema is of version %1, and this program reads %2")
            .arg(version.value_or(0))
            .arg(kSchemaVersion);
    const Statement rows = Prepare(db.get(), "SELECT url, status, reason, checked_at FROM checks");
    if (!rows) return ErrorOf(db.get());
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW)
        entries_[std::string(TextColumn(rows.get(), 0))] =
            Entry{sqlite3_column_int(rows.get(), 1), std::string(TextColumn(rows.get(), 2)),
                  sqlite3_column_int64(rows.get(), 3)};
    // The loop ends on a failure as well as at the last row; only SQLITE_DONE proves that every
    // row was read.
    return step == SQLITE_DONE ? QString() : ErrorOf(db.get());
}

bool CheckCache::Young(const Entry& entry, int64_t now) const {
    // With a maximum age of 60, an answer got at 1000 holds at 1059 but not at 1060. One dated in
    // the future, as after the clock was set back, is not young either.
    return entry.checkedAt <= now && now - entry.checkedAt < maxAgeSeconds_;
}

// A hit leaves checkedAt alone, so recalling an answer often does not lengthen its life.
std::optional<RememberedCheck> CheckCache::Recall(std::string_view url) {
    const auto found = entries_.find(std::string(url));
    if (found == entries_.end() || !Young(found->second, now_())) return std::nullopt;
    ++recalled_;
    return RememberedCheck{found->second.status, found->second.reason};
}

void CheckCache::Remember(std::string_view url, int32_t status, std::string_view reason) {
    if (IsWorking(status))
        entries_[std::string(url)] = Entry{status, std::string(reason), now_()};
    else
        entries_.erase(std::string(url));
}

QString CheckCache::Save() const {
    if (!refusal_.isEmpty()) return refusal_;
    const QByteArray target = QFile::encodeName(fileName_);
    // The same directory keeps the rename within one file system, and the process id keeps two
    // running processes from writing the same new file.
    const QByteArray beside = target + ".new-" + QByteArray::number(getpid());
    // A leftover of that name from a killed run would make CREATE TABLE fail.
    std::remove(beside.constData());
    sqlite3* opened = nullptr;
    int status = sqlite3_open_v2(beside.constData(), &opened,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(opened);
    // No journal is needed, as a half-written file is simply removed. The BEGIN stays open so that
    // all the inserts share the one COMMIT below.
    const QString schema = QStringLiteral(
                               "PRAGMA journal_mode=OFF; PRAGMA synchronous=FULL; "
                               "PRAGMA application_id=%1; PRAGMA user_version=%2; BEGIN; "
                               "CREATE TABLE checks(url TEXT PRIMARY KEY NOT NULL, status "
                               "INTEGER NOT NULL, reason TEXT NOT NULL, checked_at INTEGER NOT "
                               "NULL) WITHOUT ROWID;")
                               .arg(kApplicationId)
                               .arg(kSchemaVersion);
    if (status == SQLITE_OK)
        status = sqlite3_exec(db.get(), schema.toUtf8().constData(), nullptr, nullptr, nullptr);
    Statement insert = status == SQLITE_OK
                           ? Prepare(db.get(), "INSERT INTO checks VALUES (?, ?, ?, ?)")
                           : Statement();
    const int64_t now = now_();
    for (const auto& [url, entry] : entries_) {
        if (!insert || status != SQLITE_OK) break;
        // Expired entries are dropped here, so they do not pile up in the file from run to run.
        if (!Young(entry, now)) continue;
        // SQLITE_STATIC makes no copy: the texts live in entries_, which does not change during
        // the save.
        sqlite3_bind_text(insert.get(), 1, url.data(), static_cast<int>(url.size()), SQLITE_STATIC);
        sqlite3_bind_int(insert.get(), 2, entry.status);
        sqlite3_bind_text(insert.get(), 3, entry.reason.data(),
                          static_cast<int>(entry.reason.size()), SQLITE_STATIC);
        sqlite3_bind_int64(insert.get(), 4, entry.checkedAt);
        // The reset readies the statement for the next row's values; a failed step sets an error
        // that ends the loop on its next turn.
        status =
            sqlite3_step(insert.get()) == SQLITE_DONE ? sqlite3_reset(insert.get()) : SQLITE_ERROR;
    }
    if (status == SQLITE_OK && insert)
        status = sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr);
    const QString failure = status == SQLITE_OK && insert ? QString() : ErrorOf(db.get());
    // A connection with a statement left open is not closed at all, and its file stays open.
    insert.reset();
    db.reset();
    // The rename swaps the file in one step, and only after a full commit, so any failure before
    // it leaves the previous cache in place.
    if (failure.isEmpty() && std::rename(beside.constData(), target.constData()) == 0) return {};
    std::remove(beside.constData());
    return QStringLiteral("the check cache ") + fileName_ +
           QStringLiteral(" could not be saved: ") +
           (failure.isEmpty() ? QString::fromLocal8Bit(std::strerror(errno)) : failure);
}

}  // namespace tarnwick
