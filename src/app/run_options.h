#pragma once

#include <vector>

#include "app/command_line.h"
#include "export/crawl_document.h"

namespace tarnwick {

// The options that shaped a crawl, as the exports record them beside its results: named as the
// command line's options, "_" for "-" and without the leading dashes, the output files left out.
std::vector<RunOption> RunOptions(const CrawlOptions& options);

}  // namespace tarnwick
