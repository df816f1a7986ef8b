/*
 * Collects each line that ForEachLinksCsvLine hands to its callback, in the order it comes.
 */
#include "testing/export/links_csv_lines.h"

namespace tarnwick {

QStringList LinksCsvLines(const CrawlFacts& facts, ResourceRows resources) {
    QStringList lines;
    ForEachLinksCsvLine(facts, resources, [&lines](const QString& line) { lines.append(line); });
    return lines;
}

}  // namespace tarnwick
