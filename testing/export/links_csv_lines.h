#pragma once

#include <QStringList>

#include "export/links_csv.h"

namespace tarnwick {

// The links file's lines (ForEachLinksCsvLine) held whole.
QStringList LinksCsvLines(const CrawlFacts& facts, ResourceRows resources = ResourceRows::Broken);

}  // namespace tarnwick
