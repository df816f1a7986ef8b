#pragma once

#include <QStringList>

#include "app/links_csv.h"

namespace tarnwick {

// The links file's lines (ForEachLinksCsvLine) held whole.
QStringList LinksCsvLines(Spider& spider, ResourceRows resources = ResourceRows::Broken);

}  // namespace tarnwick
