#include "export/links_csv.h"

#include <functional>

#include "common/text_file_writer.h"
#include "common/text_rules.h"
#include "engine/crawl_facts.h"
#include "export/sitemap_rows.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

using LineSink = std::function<void(const QString&)>;

// One record per page that links to it; one without a page where none does (a URL of the
// user's own). The fields that every record of the link shares are made once, and each record
// in `line`, which keeps its room from one to the next.
void AppendLink(const LineSink& sink, const LinkFacts& link, QString& line) {
    const QString status = link.status < 0 ? QString() : DecimalText(link.status);
    const QString before = CsvField(LinkKindName(link.kind)) + u',' + CsvField(link.url) + u',' +
                           CsvField(status) + u',';
    const QString after = u',' + CsvField(link.target) + u',' + CsvField(link.reason);
    const auto record = [&](const QString& page, const QString& text) {
        line.resize(0);
        line.append(before).append(CsvField(page)).append(u',').append(CsvField(text));
        sink(line.append(after));
    };
    if (link.foundOn.empty()) record({}, {});
    for (const LinkSource& source : link.foundOn) record(source.url, source.text);
}

}  // namespace

QString CsvField(const QString& text) {
    QString field = PlainLine(text);
    if (!field.isEmpty() && QStringView(u"=+-@\t").contains(field.front())) field.prepend(u'\'');
    if (!field.contains(u',') && !field.contains(u'"')) return field;
    field.replace(u'"', QStringLiteral("\"\""));
    return u'"' + field + u'"';
}

void ForEachLinksCsvLine(const CrawlFacts& facts, ResourceRows resources, const LineSink& line) {
    line(QStringLiteral("kind,url,status,found_on,text,target,reason"));
    const int32_t count = facts.LinkFactCount();
    QString record;
    for (int32_t i = 0; i < count; ++i) {
        const LinkFacts link = facts.LinkFactAt(i);
        // A file of the site was read as a page is, and needs a look no more than a page does.
        if (link.kind == LinkKind::File) continue;
        if (link.kind == LinkKind::Resource && !CheckNeedsALook(link) &&
            resources == ResourceRows::Broken)
            continue;
        AppendLink(line, link, record);
    }
}

void WriteLinksCsv(MainScreen& screen, const CrawlFacts& facts, const QString& fileName,
                   ResourceRows resources, const SitemapReport* sitemaps) {
    TextFileWriter file(fileName, TextEncoding::Utf8);
    const auto append = [&file](const QString& line) { file.Append(line); };
    ForEachLinksCsvLine(facts, resources, append);
    if (sitemaps) ForEachSitemapCsvLine(*sitemaps, append);
    if (const auto failure = file.Commit()) screen.ShowProblem(failure->Message());
}

}  // namespace tarnwick
