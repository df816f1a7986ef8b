#include "app/links_csv.h"

#include "common/text_file_writer.h"
#include "common/text_rules.h"
#include "engine/spider.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

QString CsvRecord(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields) quoted.append(CsvField(field));
    return quoted.join(u',');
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

QStringList LinksCsvLines(Spider& spider) {
    QStringList lines{QStringLiteral("kind,url,status,found_on,reason")};
    const int32_t failed = spider.FailedCount();
    for (int32_t i = 0; i < failed; ++i)
        lines.append(CsvRecord({QStringLiteral("failed"), spider.FailedUrl(i),
                                DecimalText(spider.FailedStatus(i)), spider.FailedReferrer(i),
                                spider.FailedReason(i)}));
    const int32_t outbound = spider.OutboundCount();
    for (int32_t i = 0; i < outbound; ++i)
        lines.append(CsvRecord({QStringLiteral("outbound"), spider.OutboundUrl(i), QString(),
                                spider.OutboundReferrer(i), QString()}));
    return lines;
}

void WriteLinksCsv(MainScreen& screen, const QString& fileName) {
    QStringList lines;
    try {
        lines = LinksCsvLines(screen.Spider1);
    } catch (const SpiderError& error) {
        screen.ShowProblem(QStringLiteral("Could not write %1: the crawler engine failed (%2).")
                               .arg(fileName, error.message()));
        return;
    }
    if (const auto failure = WriteTextFile(fileName, lines, TextEncoding::Utf8))
        screen.ShowProblem(failure->Message());
}

}  // namespace tarnwick
