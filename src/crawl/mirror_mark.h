#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "engine/spider_abilities.h"

namespace tarnwick {

class ListBox;
class MainScreen;

// Where a mirror list's lines came from: the engine list's revision at the last refill, and
// how many of the lines hold the halt text that was tested then. It holds while the list has
// not changed since (its edit count is the one noted).
struct MirrorMark {
    uint64_t listEdits = 0;
    uint64_t epoch = 0;
    int64_t removedFromFront = 0;
    QString haltText;
    int32_t haltMatches = 0;
};

// The marks of the window's three mirrors of the engine's lists.
struct MirrorMarks {
    std::optional<MirrorMark> queued;
    std::optional<MirrorMark> failed;
    std::optional<MirrorMark> outbound;
};

// The mark of `which`, kept with the screen.
std::optional<MirrorMark>& MirrorMarkOf(MainScreen& screen, SpiderList which);

// The mark when it still holds for `mirror`; nullptr once the list changed otherwise.
const MirrorMark* HoldingMark(const ListBox& mirror, const std::optional<MirrorMark>& mark);

}  // namespace tarnwick
