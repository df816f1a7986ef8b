#pragma once

#include <QString>
#include <variant>

#include "export/crawl_snapshot.h"

namespace tarnwick {

// The crawl that --baseline names, read before this one starts: the JSON that --json wrote of
// an earlier crawl of `domain`. Its reason in words, for a one-line error, when the file cannot
// be read, is no crawl's JSON, is of a layout this program does not read or of another domain.
std::variant<CrawlSnapshot, QString> ReadBaseline(const QString& fileName, const QString& domain);

}  // namespace tarnwick
