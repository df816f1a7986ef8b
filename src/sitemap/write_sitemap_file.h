#pragma once

#include <QDateTime>

namespace tarnwick {

class MainScreen;

// The most url elements one sitemap file may hold under the Sitemaps protocol.
inline constexpr int UrlsPerSitemapFile = 50'000;

// The Click of cmdSiteXML: writes the recorded pages that are not marked noindex as a Sitemaps
// 0.9 file named by txtReportPath, the first 3 characters of txtStartUrl and ".xml". Pages past
// the first 50,000 go to further files named with "-2", "-3", ... before ".xml". A file that
// cannot be written is reported through ShowProblem; `now` is the time in the file's comment.
void WriteSitemapFile(MainScreen& screen, const QDateTime& now = QDateTime::currentDateTime());

}  // namespace tarnwick
