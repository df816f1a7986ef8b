#pragma once

// What the real engine can do beyond Spider, in an interface of its own, so that a fake engine
// implements only what its test uses. A caller asks AbilitiesOf; an engine without them is
// read as one that keeps no facts, checks no links and tells nothing beyond its lists.

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/spider.h"

namespace tarnwick {

class CrawlFacts;
class LinkChecks;

enum class SpiderList { Queued, Failed, Outbound };

// How one of the engine's lists has changed. Within one epoch the list only loses entries at
// its front and gains entries at its end; `removedFromFront` counts the entries lost so far.
// Any other change (a crawl started anew, an entry dropped from the middle) opens a new epoch.
struct ListRevision {
    uint64_t epoch = 0;
    int64_t removedFromFront = 0;
};

class SpiderAbilities {
public:
    virtual ~SpiderAbilities() = default;

    // An avoid pattern for file types: matched against the file extension of a URL's path (the
    // text after the last "." of its last segment), so that "*.zip" keeps archives out and no
    // host or page name that merely holds the letters. Counted with the avoid patterns.
    virtual void AvoidFileType(const QString& pattern) = 0;

    // Why entry `index` failed, in words ("connection refused", "404 Not Found", "redirect out of
    // scope"); the empty text when the engine cannot say.
    virtual QString FailedReason(int32_t index) = 0;

    // What a link checker reports beside the lists, once every link check started has its
    // answer; nullptr from an engine that keeps no such facts.
    virtual const CrawlFacts* Facts() = 0;
    // The same facts as they stand, without waiting for link checks still running: for a
    // glance while the crawl goes on, where a link's check may not have its answer yet.
    virtual const CrawlFacts* FactsSoFar() = 0;
    // The link checks still on their way, to be run or stopped before the facts are read;
    // nullptr from an engine that checks no links.
    virtual LinkChecks* Checks() = 0;

    // A sentence the user is to read once, such as a cache folder that cannot be written while
    // the crawl goes on uncached; each is given once, and then the empty text.
    virtual QString TakeNotice() = 0;

    // Whether the crawl of this domain was ended by the engine on reaching the most URLs it
    // holds, its queue dropped; TakeNotice then tells how many were left.
    virtual bool StoppedAtUrlLimit() = 0;

    // How many pages after the next one the caller is about to crawl without a pause between
    // them ("Crawl all", under its page limit), which the engine may request ahead; 0 requests
    // the head alone, so that a Skip or a pattern given before the next page keeps a URL from
    // ever being requested.
    virtual void AllowFetchAhead(int32_t pages) = 0;

    // EngineText for a caller whose user may stop the wait for the robots.txt it reads (the
    // queue head's, when not read yet): `stop` is asked about every 50 ms while that answer is
    // awaited, and once it says yes the request is dropped, the robots.txt left unread, and
    // nothing is returned.
    using StopQuery = std::function<bool()>;
    virtual std::optional<QString> EngineTextUnlessStopped(const StopQuery& stop) = 0;

    // Lets the window refill its mirror of a list by what changed since it last looked,
    // instead of copying the whole list after every page. Nothing means: copy it whole.
    virtual std::optional<ListRevision> Revision(SpiderList list) = 0;
};

// nullptr for an engine with no abilities beyond Spider.
inline SpiderAbilities* AbilitiesOf(Spider& spider) {
    return dynamic_cast<SpiderAbilities*>(&spider);
}

// FailedReason of an engine that has it, else the empty text: it cannot say.
inline QString FailedReasonOf(Spider& spider, int32_t index) {
    SpiderAbilities* more = AbilitiesOf(spider);
    return more ? more->FailedReason(index) : QString();
}

}  // namespace tarnwick
