#pragma once

#include <QDateTime>
#include <QStringList>

#include "sitemap/sitemap_set.h"

namespace tarnwick {

class MainScreen;

// The Click of cmdSiteXML: writes the recorded pages that are not marked noindex as a Sitemaps
// 0.9 file named by txtReportPath, the first 3 characters of txtStartUrl and ".xml". Pages past
// what one file may hold go to further files named with "-2", "-3", ... before ".xml", listed
// in the index "-index.xml"; the parts of an older, larger set are removed. A file that cannot
// be written is reported through ShowProblem; `now` is the time in the files' comment. Gives
// the names of the files written, in order.
QStringList WriteSitemapFile(MainScreen& screen,
                             const QDateTime& now = QDateTime::currentDateTime(),
                             const SitemapLimits& limits = {});

}  // namespace tarnwick
