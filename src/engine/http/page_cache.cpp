/*
 * Keeps answers on disk and gives one back only when its whole entry checks out. Write lays down
 * eight header lines and then the raw body; Read takes those lines by position and recomputes the
 * seal over the same bytes, so the two must change together. An entry that fails a check is a
 * miss, not an error, while a failed write returns a sentence for the user.
 */
#include "engine/http/page_cache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>
#include <charconv>

namespace tarnwick {

namespace {

constexpr std::string_view kMagic = "TARNWICK-CACHE 1\n";
// Far above any body the engine keeps, so a stray large file is never read whole.
constexpr qint64 kLargestEntry = 256 * 1024 * 1024;

QByteArray Seal(const QByteArray& content) {
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
}

// Fields are one per line; none of them can hold a line break.
QByteArray Field(std::string_view text) {
    // A break inside a value would shift the header lines after it in Read. A space takes its
    // place, so a URL holding a break is stored altered and does not match its own lookup.
    QByteArray field(text.data(), static_cast<qsizetype>(text.size()));
    field.replace('\n', ' ').replace('\r', ' ');
    return field + '\n';
}

// The whole text must be one number: "200" passes, while "", "200x" and a value too large for long
// give nullopt.
std::optional<long> Number(const QByteArray& text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

QString PageCache::EntryPath(std::string_view url) const {
    const QByteArray name = QCryptographicHash::hash(
        QByteArray(url.data(), static_cast<qsizetype>(url.size())), QCryptographicHash::Sha256);
    return QDir(folder_).filePath(QString::fromLatin1(name.toHex()) + QStringLiteral(".page"));
}

QString PageCache::Problem(const QString& reason) const {
    return QStringLiteral("The cache folder \"") + folder_ +
           QStringLiteral("\" cannot be written (") + reason +
           QStringLiteral("): pages are not cached.");
}

QString PageCache::CheckWritable() const {
    if (folder_.isEmpty()) return {};
    if (!QDir().mkpath(folder_)) return Problem(QStringLiteral("it cannot be created"));
    // The probe gets a unique name and deletes itself on return, so it leaves nothing among the
    // entries.
    QTemporaryFile probe(QDir(folder_).filePath(QStringLiteral("probe-XXXXXX")));
    if (!probe.open() || probe.write("x", 1) != 1) return Problem(probe.errorString());
    return {};
}

std::optional<HttpResponse> PageCache::Read(std::string_view url) const {
    if (folder_.isEmpty()) return std::nullopt;
    QFile file(EntryPath(url));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestEntry) return std::nullopt;
    const QByteArray all = file.readAll();

    // magic, url, status, type, location, truncated, body length, seal, then the body.
    QList<QByteArray> fields;
    qsizetype at = 0;
    for (int i = 0; i < 8; ++i) {
        const qsizetype end = all.indexOf('\n', at);
        if (end < 0) return std::nullopt;
        fields.append(all.mid(at, end - at));
        at = end + 1;
    }
    // Only eight breaks were looked for, so the body may hold line breaks of its own.
    const QByteArray body = all.mid(at);
    const auto status = Number(fields[2]);
    const auto length = Number(fields[6]);
    // The seal covers all but its own line: with the body at byte 200 and a seal of 64 digits,
    // left(135) is the head that Write hashed.
    if (fields[0] + '\n' != QByteArray(kMagic.data(), kMagic.size()) ||
        fields[1] != QByteArray(url.data(), static_cast<qsizetype>(url.size())) || !status ||
        !length || *length != body.size() || (fields[5] != "0" && fields[5] != "1") ||
        fields[7] != Seal(all.left(at - fields[7].size() - 1) + body))
        return std::nullopt;

    // Only what Write stored is set; retryAfter, challenge and the like keep their defaults.
    HttpResponse response;
    response.status = *status;
    response.contentType = fields[3].toStdString();
    response.location = fields[4].toStdString();
    response.truncated = fields[5] == "1";
    response.body = body.toStdString();
    return response;
}

QString PageCache::Write(std::string_view url, const HttpResponse& response) const {
    if (folder_.isEmpty()) return {};
    QByteArray head = QByteArray(kMagic.data(), kMagic.size()) + Field(url) +
                      Field(std::to_string(response.status)) + Field(response.contentType) +
                      Field(response.location) + Field(response.truncated ? "1" : "0") +
                      Field(std::to_string(response.body.size()));
    const QByteArray body(response.body.data(), static_cast<qsizetype>(response.body.size()));
    // QSaveFile replaces the old entry only at commit, which also fails after an earlier write
    // error, so the writes need no checks of their own.
    QSaveFile file(EntryPath(url));
    if (!file.open(QIODevice::WriteOnly)) return Problem(file.errorString());
    file.write(head);
    file.write(Seal(head + body) + '\n');
    file.write(body);
    if (!file.commit()) return Problem(file.errorString());
    return {};
}

}  // namespace tarnwick
