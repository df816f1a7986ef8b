#include "app/links_csv.h"

#include "common/text_file_writer.h"
#include "common/text_rules.h"
#include "engine/crawl_facts.h"
#include "engine/spider.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

const QString kHeader = QStringLiteral("kind,url,status,found_on,text,target,reason");

QString CsvRecord(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields) quoted.append(CsvField(field));
    return quoted.join(u',');
}

// One record per page that links to it; one without a page where none does (a URL of the
// user's own).
void AppendLink(QStringList& lines, const LinkFacts& link) {
    const QString status = link.status < 0 ? QString() : DecimalText(link.status);
    const auto record = [&](const QString& page, const QString& text) {
        lines.append(CsvRecord(
            {LinkKindName(link.kind), link.url, status, page, text, link.target, link.reason}));
    };
    if (link.foundOn.empty()) record({}, {});
    for (const LinkSource& source : link.foundOn) record(source.url, source.text);
}

QStringList FactLines(const CrawlFacts& facts, ResourceRows resources) {
    QStringList lines{kHeader};
    const int32_t count = facts.LinkFactCount();
    for (int32_t i = 0; i < count; ++i) {
        const LinkFacts link = facts.LinkFactAt(i);
        if (link.kind == LinkKind::Resource && !link.broken && resources == ResourceRows::Broken)
            continue;
        AppendLink(lines, link);
    }
    return lines;
}

}  // namespace

QString CsvField(const QString& text) {
    const bool needsQuotes =
        text.contains(u',') || text.contains(u'"') || text.contains(u'\r') || text.contains(u'\n');
    if (!needsQuotes) return text;
    QString doubled = text;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

QStringList LinksCsvLines(Spider& spider, ResourceRows resources) {
    if (const CrawlFacts* facts = spider.Facts()) return FactLines(*facts, resources);
    QStringList lines{kHeader};
    const int32_t failed = spider.FailedCount();
    for (int32_t i = 0; i < failed; ++i)
        lines.append(CsvRecord({QStringLiteral("failed"), spider.FailedUrl(i),
                                DecimalText(spider.FailedStatus(i)), spider.FailedReferrer(i),
                                QString(), QString(), spider.FailedReason(i)}));
    const int32_t outbound = spider.OutboundCount();
    for (int32_t i = 0; i < outbound; ++i)
        lines.append(CsvRecord({QStringLiteral("outbound"), spider.OutboundUrl(i), QString(),
                                spider.OutboundReferrer(i), QString(), QString(), QString()}));
    return lines;
}

void WriteLinksCsv(MainScreen& screen, const QString& fileName, ResourceRows resources) {
    QStringList lines;
    try {
        lines = LinksCsvLines(screen.Spider1, resources);
    } catch (const SpiderError& error) {
        screen.ShowProblem(QStringLiteral("Could not write %1: the crawler engine failed (%2).")
                               .arg(fileName, error.message()));
        return;
    }
    if (const auto failure = WriteTextFile(fileName, lines, TextEncoding::Utf8))
        screen.ShowProblem(failure->Message());
}

}  // namespace tarnwick
