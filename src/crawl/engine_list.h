#pragma once

#include <QStringList>
#include <cstdint>
#include <optional>

#include "crawl/mirror_mark.h"
#include "engine/spider_abilities.h"
#include "ui/list_box.h"

namespace tarnwick {

// What a refill of a mirror list must do so that its line i is the engine's entry i, read
// from the engine before the mirror changes: an engine failing halfway through leaves the
// mirror as it was. When the engine tells that its list only lost entries at the front and
// gained some at the end since the last refill, only those are read; otherwise the whole list.
struct MirrorRefill {
    bool replaceAll = true;
    int32_t dropFront = 0;
    QStringList newLines;
    int32_t count = 0;  // the engine's count, which the mirror has after the refill
    std::optional<ListRevision> revision;
};

MirrorRefill ReadMirrorRefill(Spider& spider, SpiderList which, const ListBox& mirror,
                              const std::optional<MirrorMark>& mark);

// Brings the mirror to the engine's list and tells whether any of its lines holds `haltText`
// (case-sensitive; never for an empty text). Every line counts, not only the new ones, but a
// line is tested once while it stays in the mirror and the halt text stays the same.
// `mark` is noted anew for the next refill.
bool ApplyMirrorRefill(ListBox& mirror, const MirrorRefill& refill, const QString& haltText,
                       std::optional<MirrorMark>& mark);

}  // namespace tarnwick
