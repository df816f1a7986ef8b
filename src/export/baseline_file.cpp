/*
 * Turns the JSON of an earlier crawl into a CrawlSnapshot, or into a sentence saying why it
 * cannot. ReadBaseline tests opening, size, syntax, shape, layout version and domain in that
 * order, and the first failure ends it. Only a document that passes them all reaches
 * SnapshotOfDocument.
 */
#include "export/baseline_file.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "common/bounded_read.h"

namespace tarnwick {

namespace {

// A document written before the layout had a version has the layout of version 1.
QString VersionProblem(const QJsonObject& crawl) {
    const QJsonValue version = crawl.value(u"json_version");
    if (version.isUndefined()) return {};
    // A null or a text is refused too; the text "2" is quoted in the message, which tells it from
    // the number 2.
    if (!version.isDouble() || version.toDouble() != kJsonVersion)
        return QStringLiteral("is a JSON of version %1, and this tarnwick reads version %2 only")
            .arg(version.isDouble() ? QString::number(version.toDouble())
                                    : QStringLiteral("\"%1\"").arg(version.toVariant().toString()))
            .arg(kJsonVersion);
    return {};
}

}  // namespace

std::variant<CrawlSnapshot, QString> ReadBaseline(const QString& fileName, const QString& domain) {
    const QString named = QStringLiteral("the baseline ") + fileName + u' ';
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return named + QStringLiteral("cannot be read: ") + file.errorString();
    // The limit is 1073741824 bytes, so a wrongly named file cannot fill the memory.
    const std::optional<QByteArray> text = ReadAtMost(file, qint64(1) << 30);
    if (!text) return named + QStringLiteral("is larger than 1 GiB, which no crawl's JSON is");
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*text, &error);
    if (error.error != QJsonParseError::NoError)
        return named + QStringLiteral("is not JSON: ") + error.errorString() +
               QStringLiteral(" at byte ") + QString::number(error.offset);
    // Qt gives an empty object or text for a member that is absent or of another type, so these
    // lookups need no tests between them.
    const QJsonObject crawl = document.object().value(u"crawl").toObject();
    if (!document.isObject() || crawl.value(u"domain").toString().isEmpty() ||
        !document.object().value(u"pages").isArray())
        return named + QStringLiteral("is not the JSON of a crawl (no crawl's domain or pages)");
    if (const QString problem = VersionProblem(crawl); !problem.isEmpty()) return named + problem;
    const QString baselineDomain = crawl.value(u"domain").toString();
    // Host names do not distinguish case, so "Example.org" and "example.org" are one domain.
    if (baselineDomain.compare(domain, Qt::CaseInsensitive) != 0)
        return named + QStringLiteral("is a crawl of ") + baselineDomain +
               QStringLiteral(", not of ") + domain;
    return SnapshotOfDocument(document.object());
}

}  // namespace tarnwick
