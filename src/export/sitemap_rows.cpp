/*
 * Turns the findings of a SitemapReport into lines of CSV and members of JSON, in the order the
 * report holds them. Both forms take a row's kind from SitemapFindingKindName, so they name it
 * alike. They differ on a page that was not fetched: its status is null in the JSON and an empty
 * field in the CSV.
 */
#include "export/sitemap_rows.h"

#include <QStringList>

#include "common/text_rules.h"
#include "export/links_csv.h"

namespace tarnwick {

namespace {

// -1, not fetched, is null; 0 is a failure without an answer.
void WriteStatus(JsonWriter& json, int32_t status) {
    json.key(QStringLiteral("status"));
    if (status < 0)
        json.null();
    else
        json.value(status);
}

void WriteFile(JsonWriter& json, const SitemapFile& file) {
    json.beginObject();
    json.member(QStringLiteral("url"), file.url);
    json.member(QStringLiteral("listed_in"), file.listedIn);
    WriteStatus(json, file.status);
    json.key(QStringLiteral("index"));
    json.value(file.index);
    json.key(QStringLiteral("url_count"));
    json.value(file.urlCount);
    json.member(QStringLiteral("problem"), file.problem);
    json.endObject();
}

void WriteFinding(JsonWriter& json, const SitemapFinding& finding) {
    json.beginObject();
    json.member(QStringLiteral("kind"), SitemapFindingKindName(finding.kind));
    json.member(QStringLiteral("url"), finding.url);
    WriteStatus(json, finding.status);
    json.member(QStringLiteral("sitemap"), finding.sitemap);
    json.member(QStringLiteral("target"), finding.target);
    json.member(QStringLiteral("reason"), finding.reason);
    json.endObject();
}

}  // namespace

// Calls `line` once for each finding, with no line break at the end; a report without findings
// makes no call.
void ForEachSitemapCsvLine(const SitemapReport& report,
                           const std::function<void(const QString&)>& line) {
    for (const SitemapFinding& finding : report.findings) {
        // The order is that of the columns: the empty fifth field keeps target sixth and reason
        // seventh. Status -1 gives an empty field, 0 gives "0" and 404 gives "404".
        const QStringList fields{SitemapFindingKindName(finding.kind),
                                 finding.url,
                                 finding.status < 0 ? QString() : DecimalText(finding.status),
                                 finding.sitemap,
                                 QString(),
                                 finding.target,
                                 finding.reason};
        QStringList quoted;
        for (const QString& field : fields) quoted.append(CsvField(field));
        line(quoted.join(u','));
    }
}

// The caller must have an object open, as this adds two keys to it. Both arrays are written even
// when empty.
void WriteSitemapMembers(JsonWriter& json, const SitemapReport& report) {
    json.key(QStringLiteral("sitemaps"));
    json.beginArray();
    for (const SitemapFile& file : report.files) WriteFile(json, file);
    json.endArray();
    json.key(QStringLiteral("sitemap_findings"));
    json.beginArray();
    for (const SitemapFinding& finding : report.findings) WriteFinding(json, finding);
    json.endArray();
}

}  // namespace tarnwick
