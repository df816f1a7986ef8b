#pragma once

#include <QString>

#include "app/command_line.h"

namespace tarnwick {

// Why a file the crawl is to write cannot be written where it is named, or empty. Asked before
// the crawl, so that a mistyped folder costs a second, not a whole crawl.
QString OutputFolderProblem(const CrawlOptions& options);

}  // namespace tarnwick
