#include "crawl/engine_list.h"

namespace tarnwick {

QStringList ReadEngineList(Spider& spider, int32_t (Spider::*count)(),
                           QString (Spider::*entry)(int32_t)) {
    const int32_t entries = (spider.*count)();
    QStringList list;
    if (entries > 0) list.reserve(entries);
    for (int32_t i = 0; i < entries; ++i) list.append((spider.*entry)(i));
    return list;
}

}  // namespace tarnwick
