/*
 * Reading and applying are separate phases: ReadMirrorRefill asks the engine and leaves the mirror
 * untouched, then ApplyMirrorRefill edits the mirror from the refill alone. The mark one apply
 * leaves lets the next read fetch only the entries the mirror lacks, and lets the next apply take
 * over the tally of matching lines. The mirror must not change between a read and its apply,
 * because dropFront and newLines fit only the lines it held when read.
 */
#include "crawl/engine_list.h"

#include "crawl/halt_text.h"

namespace tarnwick {

namespace {

// Must pair each value with the same list as EngineEntry, since this count bounds the indexes
// asked there.
int32_t EngineCount(Spider& spider, SpiderList which) {
    switch (which) {
        case SpiderList::Queued:
            return spider.QueuedCount();
        case SpiderList::Failed:
            return spider.FailedCount();
        case SpiderList::Outbound:
            return spider.OutboundCount();
    }
    return 0;
}

QString EngineEntry(Spider& spider, SpiderList which, int32_t index) {
    switch (which) {
        case SpiderList::Queued:
            return spider.QueuedUrl(index);
        case SpiderList::Failed:
            return spider.FailedUrl(index);
        case SpiderList::Outbound:
            return spider.OutboundUrl(index);
    }
    return QString();
}

// How many lines at the mirror's front the engine has dropped since the last refill, or
// nothing when the mirror cannot be brought up to date by dropping and appending.
std::optional<int32_t> DroppedSinceLastRefill(const ListBox& mirror, const MirrorMark* mark,
                                              const std::optional<ListRevision>& revision,
                                              int32_t engineCount) {
    if (!revision || !mark || mark->epoch != revision->epoch) return std::nullopt;
    const int64_t dropped = revision->removedFromFront - mark->removedFromFront;
    if (dropped < 0 || dropped > mirror.count()) return std::nullopt;
    // More kept lines than engine entries cannot come from drops and appends alone.
    if (mirror.count() - dropped > engineCount) return std::nullopt;
    return static_cast<int32_t>(dropped);
}

}  // namespace

MirrorRefill ReadMirrorRefill(Spider& spider, SpiderList which, const ListBox& mirror,
                              const std::optional<MirrorMark>& mark) {
    MirrorRefill refill;
    refill.count = EngineCount(spider, which);
    if (SpiderAbilities* more = AbilitiesOf(spider)) refill.revision = more->Revision(which);
    int32_t first = 0;
    // With 20 mirrored lines, a removal count gone from 7 to 10 and 25 engine entries, 3 lines are
    // dropped, 17 stay and entries 17 to 24 are read.
    if (const auto dropped = DroppedSinceLastRefill(mirror, HoldingMark(mirror, mark),
                                                    refill.revision, refill.count)) {
        refill.replaceAll = false;
        refill.dropFront = *dropped;
        first = mirror.count() - *dropped;
    }
    if (refill.count > first) refill.newLines.reserve(refill.count - first);
    for (int32_t i = first; i < refill.count; ++i)
        refill.newLines.append(EngineEntry(spider, which, i));
    return refill;
}

bool ApplyMirrorRefill(ListBox& mirror, const MirrorRefill& refill, const QString& haltText,
                       std::optional<MirrorMark>& mark) {
    // The tally of matching lines carries over while the same halt text is tested.
    const MirrorMark* held = HoldingMark(mirror, mark);
    const bool tallyKnown = !refill.replaceAll && held && held->haltText == haltText;
    int32_t matches = tallyKnown ? held->haltMatches : 0;

    if (refill.replaceAll) {
        mirror.clear();
    } else {
        // Tested before the removal, while the mirror still holds the lines whose matches leave
        // the tally.
        if (tallyKnown && !haltText.isEmpty())
            for (int32_t i = 0; i < refill.dropFront; ++i)
                if (HaltTextMatches(haltText, mirror.line(i))) --matches;
        mirror.removeFront(refill.dropFront);
        // Without a known tally the count starts at 0, so the lines that stay are all tested.
        if (!tallyKnown && !haltText.isEmpty())
            for (int32_t i = 0; i < mirror.count(); ++i)
                if (HaltTextMatches(haltText, mirror.line(i))) ++matches;
    }
    for (const QString& line : refill.newLines) {
        mirror.append(line);
        if (HaltTextMatches(haltText, line)) ++matches;
    }
    mark.reset();
    // The edit count is taken after the last append, so the mark describes the mirror as this
    // refill leaves it.
    if (refill.revision)
        mark = MirrorMark{mirror.editCount(), refill.revision->epoch,
                          refill.revision->removedFromFront, haltText, matches};
    return matches > 0;
}

}  // namespace tarnwick
