#pragma once

// The crawler engine as the window sees it: every member is synchronous, texts are QString,
// counts and indexes are 32-bit, switches are 0 or 1, and every failure is a SpiderError.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/spider_error.h"

namespace tarnwick {

class CrawlFacts;
class LinkChecks;
// What the caller's page step finds in a page: the caller's type, which the engine carries from
// the worker that read the page to the step without looking inside.
struct PageFindings;

enum class SpiderList { Queued, Failed, Outbound };

// How one of the engine's lists has changed. Within one epoch the list only loses entries at
// its front and gains entries at its end; `removedFromFront` counts the entries lost so far.
// Any other change (a crawl started anew, an entry dropped from the middle) opens a new epoch.
struct ListRevision {
    uint64_t epoch = 0;
    int64_t removedFromFront = 0;
};

class Spider {
public:
    virtual ~Spider() = default;

    // Starts a new crawl of `domain` (a host with an optional port, as the user typed it):
    // the queue, the crawled, failed and outbound lists and all patterns are emptied.
    virtual void SetDomain(const QString& domain) = 0;
    // Queues `url` whatever the patterns say; a URL already known to this crawl is not queued
    // again.
    virtual void QueueUrl(const QString& url) = 0;

    virtual void FromCache(int32_t on) = 0;
    virtual void SaveToCache(int32_t on) = 0;
    virtual void CacheFolder(const QString& path) = 0;
    virtual void DropQueries(int32_t on) = 0;

    // Crawls the head of the queue: queues the links in the domain, lists the others as outbound
    // and unreadable ones as failed, and returns the page's text (empty for a failed page).
    virtual QString CrawlNextPage() = 0;

    virtual int32_t QueuedCount() = 0;
    virtual int32_t CrawledCount() = 0;
    virtual int32_t FailedCount() = 0;
    virtual int32_t OutboundCount() = 0;
    virtual int32_t AvoidPatternCount() = 0;

    virtual QString QueuedUrl(int32_t index) = 0;
    virtual QString FailedUrl(int32_t index) = 0;
    virtual QString OutboundUrl(int32_t index) = 0;

    virtual void AvoidUrlPattern(const QString& pattern) = 0;
    // An avoid pattern for file types: matched against the file extension of a URL's path (the
    // text after the last "." of its last segment), so that "*.zip" keeps archives out and no
    // host or page name that merely holds the letters. Counted with the avoid patterns.
    virtual void AvoidFileType(const QString& pattern) { AvoidUrlPattern(pattern); }
    virtual void AvoidOutboundPattern(const QString& pattern) = 0;
    virtual void RequireUrlPattern(const QString& pattern) = 0;

    virtual QString EngineText() = 0;
    virtual void DropQueued(int32_t index) = 0;

    // Values of the page crawled last.
    virtual QString PageUrl() = 0;
    virtual QString PageTitle() = 0;
    virtual QString PageKeywords() = 0;
    virtual QString PageDescription() = 0;

    // Where a failed or outbound link was first found, for the report of broken links: the
    // first page that linked to entry `index`, or the empty text when it was queued by hand.
    virtual QString FailedReferrer(int32_t index) = 0;
    virtual QString OutboundReferrer(int32_t index) = 0;
    // Why entry `index` of the failed list failed: the HTTP status, or 0 for a network error.
    virtual int32_t FailedStatus(int32_t index) = 0;
    // Why entry `index` failed, in words ("connection refused", "404 Not Found", "redirect out of
    // scope"); the empty text when the engine cannot say.
    virtual QString FailedReason(int32_t index) {
        (void)index;
        return {};
    }

    // What a link checker reports beside the lists, once every link check started has its
    // answer; nullptr from an engine that keeps no such facts.
    virtual const CrawlFacts* Facts() { return nullptr; }
    // The same facts as they stand, without waiting for link checks still running: for a
    // glance while the crawl goes on, where a link's check may not have its answer yet.
    virtual const CrawlFacts* FactsSoFar() { return nullptr; }
    // The link checks still on their way, to be run or stopped before the facts are read;
    // nullptr from an engine that checks no links.
    virtual LinkChecks* Checks() { return nullptr; }

    // A sentence the user is to read once, such as a cache folder that cannot be written while
    // the crawl goes on uncached; each is given once, and then the empty text.
    virtual QString TakeNotice() { return {}; }

    // Whether the crawl of this domain was ended by the engine on reaching the most URLs it
    // holds, its queue dropped; TakeNotice then tells how many were left.
    virtual bool StoppedAtUrlLimit() { return false; }

    // How many pages after the next one the caller is about to crawl without a pause between
    // them ("Crawl all", under its page limit), which the engine may request ahead; 0, the
    // default, requests the head alone, so that a Skip or a pattern given before the next page
    // keeps a URL from ever being requested.
    virtual void AllowFetchAhead(int32_t pages) { (void)pages; }

    // Work of the caller's page step that is a pure function of a page's text and its meta
    // keywords, done instead on the worker that read the page; what it found comes with the page
    // (PreparedPage). An empty function, the default, prepares nothing.
    using PagePreparer = std::function<std::shared_ptr<const PageFindings>(
        const QString& text, const QString& keywords)>;
    virtual void PreparePages(PagePreparer preparer) { (void)preparer; }
    // What the preparer found in the text CrawlNextPage last gave; nullptr when nothing was made.
    virtual std::shared_ptr<const PageFindings> PreparedPage() { return nullptr; }

    // EngineText for a caller whose user may stop the wait for the robots.txt it reads (the
    // queue head's, when not read yet): `stop` is asked about every 50 ms while that answer is
    // awaited, and once it says yes the request is dropped, the robots.txt left unread, and
    // nothing is returned. The default waits, as EngineText does.
    using StopQuery = std::function<bool()>;
    virtual std::optional<QString> EngineTextUnlessStopped(const StopQuery& stop) {
        (void)stop;
        return EngineText();
    }

    // Lets the window refill its mirror of a list by what changed since it last looked,
    // instead of copying the whole list after every page. Nothing means: copy it whole.
    virtual std::optional<ListRevision> Revision(SpiderList list) {
        (void)list;
        return std::nullopt;
    }
};

}  // namespace tarnwick
