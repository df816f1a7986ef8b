/*
 * Turns the links of a crawl into CSV lines and hands them one at a time to a sink, so the whole
 * table is not gathered here first. ForEachLinksCsvLine takes its records from the engine's
 * CrawlFacts where there are some, and otherwise from the failed and outbound lists; both ways
 * share one header. WriteLinksCsv supplies a sink that appends to a file, which it commits only
 * after the last line was made.
 */
#include "app/links_csv.h"

#include <functional>

#include "common/text_file_writer.h"
#include "common/text_rules.h"
#include "engine/crawl_facts.h"
#include "engine/spider_abilities.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

// Every record must give seven fields in this order; the records made from the plain lists fill
// the columns they have nothing for with empty strings.
const QString kHeader = QStringLiteral("kind,url,status,found_on,text,target,reason");

using LineSink = std::function<void(const QString&)>;

QString CsvRecord(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields) quoted.append(CsvField(field));
    return quoted.join(u',');
}

// One record per page that links to it; one without a page where none does (a URL of the
// user's own).
void AppendLink(const LineSink& line, const LinkFacts& link) {
    // A negative status leaves the column empty, while 0 is printed as a number.
    const QString status = link.status < 0 ? QString() : DecimalText(link.status);
    const auto record = [&](const QString& page, const QString& text) {
        line(CsvRecord(
            {LinkKindName(link.kind), link.url, status, page, text, link.target, link.reason}));
    };
    if (link.foundOn.empty()) record({}, {});
    for (const LinkSource& source : link.foundOn) record(source.url, source.text);
}

void FactLines(const CrawlFacts& facts, ResourceRows resources, const LineSink& line) {
    line(kHeader);
    const int32_t count = facts.LinkFactCount();
    for (int32_t i = 0; i < count; ++i) {
        const LinkFacts link = facts.LinkFactAt(i);
        // A file of the site was read as a page is, and needs a look no more than a page does.
        if (link.kind == LinkKind::File) continue;
        // Only resources are held back here, and only when ResourceRows::Broken is asked for;
        // links of the remaining kinds are written whatever `resources` says.
        if (link.kind == LinkKind::Resource && !CheckNeedsALook(link) &&
            resources == ResourceRows::Broken)
            continue;
        AppendLink(line, link);
    }
}

}  // namespace

void ForEachLinksCsvLine(Spider& spider, ResourceRows resources, const LineSink& line) {
    SpiderAbilities* more = AbilitiesOf(spider);
    // `more` may be null, which also leads to the lists below; there the reason column then stays
    // empty.
    if (const CrawlFacts* facts = more ? more->Facts() : nullptr) {
        FactLines(*facts, resources, line);
        return;
    }
    line(kHeader);
    const int32_t failed = spider.FailedCount();
    for (int32_t i = 0; i < failed; ++i)
        line(CsvRecord({QStringLiteral("failed"), spider.FailedUrl(i),
                        DecimalText(spider.FailedStatus(i)), spider.FailedReferrer(i), QString(),
                        QString(), more ? more->FailedReason(i) : QString()}));
    const int32_t outbound = spider.OutboundCount();
    for (int32_t i = 0; i < outbound; ++i)
        line(CsvRecord({QStringLiteral("outbound"), spider.OutboundUrl(i), QString(),
                        spider.OutboundReferrer(i), QString(), QString(), QString()}));
}

QString CsvField(const QString& text) {
    QString field = PlainLine(text);
    // A spreadsheet may take a field that starts with one of these characters for a formula, so an
    // apostrophe goes in front: =1+2 becomes '=1+2.
    if (!field.isEmpty() && QStringView(u"=+-@\t").contains(field.front())) field.prepend(u'\'');
    if (!field.contains(u',') && !field.contains(u'"')) return field;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too: say "hi" becomes "say ""hi""".
    field.replace(u'"', QStringLiteral("\"\""));
    return u'"' + field + u'"';
}

void WriteLinksCsv(MainScreen& screen, const QString& fileName, ResourceRows resources) {
    // Written as the records are made; an engine that fails part way leaves the older file.
    TextFileWriter file(fileName, TextEncoding::Utf8);
    try {
        ForEachLinksCsvLine(screen.Spider1, resources,
                            [&file](const QString& line) { file.Append(line); });
    } catch (const SpiderError& error) {
        screen.ShowProblem(QStringLiteral("Could not write %1: the crawler engine failed (%2).")
                               .arg(fileName, error.message()));
        return;
    }
    if (const auto failure = file.Commit()) screen.ShowProblem(failure->Message());
}

}  // namespace tarnwick
