#pragma once

// The crawler engine as the window sees it: every member is synchronous, texts are QString,
// counts and indexes are 32-bit, switches are 0 or 1, and every failure is a SpiderError.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/spider_error.h"

namespace tarnwick {

// What the caller's page step finds in a page: the caller's type, which the engine carries from
// the worker that read the page to the step without looking inside.
struct PageFindings;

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

    // Work of the caller's page step that is a pure function of a page's text and its meta
    // keywords, done instead on the worker that read the page; what it found comes with the page
    // (PreparedPage). An empty function, the default, prepares nothing.
    using PagePreparer = std::function<std::shared_ptr<const PageFindings>(
        const QString& text, const QString& keywords)>;
    virtual void PreparePages(PagePreparer preparer) { (void)preparer; }
    // What the preparer found in the text CrawlNextPage last gave; nullptr when nothing was made.
    virtual std::shared_ptr<const PageFindings> PreparedPage() { return nullptr; }
};

}  // namespace tarnwick
