#pragma once

#include <QStringList>
#include <cstdint>

#include "engine/spider.h"

namespace tarnwick {

// One of the engine's lists, read whole: its count, then each entry from the first. The
// mirror lists are refilled from such a copy, so that an engine failing halfway through
// leaves the window's list as it was.
QStringList ReadEngineList(Spider& spider, int32_t (Spider::*count)(),
                           QString (Spider::*entry)(int32_t));

}  // namespace tarnwick
