#pragma once

#include <QString>
#include <QStringList>

namespace tarnwick {

class MainScreen;
class Spider;

// One field of a CSV record: quoted when it holds a comma, a double quote, CR or LF, with each
// double quote doubled.
QString CsvField(const QString& text);

// The header "kind,url,status,found_on,reason", then one record per failed link (its HTTP
// status, 0 when no answer came, and why it failed) and one per outbound link (no status, no
// reason), each with the page on which the engine first found it. May throw the engine's
// SpiderError.
QStringList LinksCsvLines(Spider& spider);

// Writes the links of the crawl to `fileName` as UTF-8 CSV with CR LF line ends. A failure of
// the engine or of the file reaches the user through ShowProblem.
void WriteLinksCsv(MainScreen& screen, const QString& fileName);

}  // namespace tarnwick
