#pragma once

// The rows of --check-sitemaps in the links file and the JSON, beside the links'.

#include <QString>
#include <functional>

#include "export/json_writer.h"
#include "export/sitemap_findings.h"

namespace tarnwick {

// One record per finding in the links file's columns kind,url,status,found_on,text,target,
// reason: found_on is the sitemap that lists the URL (for a sitemap_error, what names the
// sitemap), text is empty.
void ForEachSitemapCsvLine(const SitemapReport& report,
                           const std::function<void(const QString&)>& line);

// The members "sitemaps" (each sitemap: url, listed_in, status, index, url_count, problem) and
// "sitemap_findings" (kind, url, status, sitemap, target, reason).
void WriteSitemapMembers(JsonWriter& json, const SitemapReport& report);

}  // namespace tarnwick
