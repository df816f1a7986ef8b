#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace tarnwick {

class CrawlFacts;
class MainScreen;
struct SitemapReport;

// One field of a CSV record, safe to open in a spreadsheet: on one line without control
// characters (PlainLine), a ' put before a text that a spreadsheet would take for a formula
// (one that starts with =, +, -, @ or tab: OWASP's rule, whose CR is gone with the line breaks),
// and quoted when it holds a comma or a double quote, with each double quote doubled.
QString CsvField(const QString& text);

// Which resources the links file lists: those that need a look (broken, or their check
// stopped), or every one checked.
enum class ResourceRows { Broken, All };

// The header "kind,url,status,found_on,text,target,reason", then one record per link and page
// that links to it, kind by kind: failed page links, outbound links (with their status when
// checked), resources, redirects (with their target), links blocked by robots.txt, malformed
// links and links shaped like a spider trap's, not followed. `status` is the HTTP status (0
// when no answer came, empty when not asked), `text` the link's text, `reason` the network
// reason or why the link was not fetched.
void ForEachLinksCsvLine(const CrawlFacts& facts, ResourceRows resources,
                         const std::function<void(const QString&)>& line);

// Writes the links of `facts` to `fileName` as UTF-8 CSV with CR LF line ends. A failure of the
// file reaches the user through ShowProblem.
// The rows of --check-sitemaps follow the links' where `sitemaps` is given.
void WriteLinksCsv(MainScreen& screen, const CrawlFacts& facts, const QString& fileName,
                   ResourceRows resources = ResourceRows::Broken,
                   const SitemapReport* sitemaps = nullptr);

}  // namespace tarnwick
