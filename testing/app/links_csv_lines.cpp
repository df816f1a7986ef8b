/*
 * Gathers the lines that ForEachLinksCsvLine passes to its callback into one list, in call order.
 */
#include "testing/app/links_csv_lines.h"

namespace tarnwick {

QStringList LinksCsvLines(Spider& spider, ResourceRows resources) {
    QStringList lines;
    ForEachLinksCsvLine(spider, resources, [&lines](const QString& line) { lines.append(line); });
    return lines;
}

}  // namespace tarnwick
