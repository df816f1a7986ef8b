/*
 * Hands out the marks kept with the screen, one per mirrored list and made on first use, and tests
 * whether a mark still fits its list.
 */
#include "crawl/mirror_mark.h"

#include <memory>

#include "ui/main_screen.h"

namespace tarnwick {

std::optional<MirrorMark>& MirrorMarkOf(MainScreen& screen, SpiderList which) {
    if (!screen.mirrorMarks) screen.mirrorMarks = std::make_shared<MirrorMarks>();
    switch (which) {
        case SpiderList::Queued:
            return screen.mirrorMarks->queued;
        case SpiderList::Failed:
            return screen.mirrorMarks->failed;
        case SpiderList::Outbound:
            break;
    }
    return screen.mirrorMarks->outbound;
}

const MirrorMark* HoldingMark(const ListBox& mirror, const std::optional<MirrorMark>& mark) {
    // The pointer looks into the optional, so it dangles once the mark is reset.
    return mark && mark->listEdits == mirror.editCount() ? &*mark : nullptr;
}

}  // namespace tarnwick
