#pragma once

// Driving the real engine the way the window does, against the project's test site.

#include <QString>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/spider/web_spider.h"
#include "testsite/test_site.h"

namespace tarnwick::testing {

// Timeouts short enough that a stalled page costs a test one second; no retries but where a
// test asks for them, and then after a few milliseconds.
inline EngineSettings QuickSettings() {
    EngineSettings settings;
    settings.connectTimeout = std::chrono::milliseconds(1000);
    settings.totalTimeout = std::chrono::milliseconds(1000);
    settings.retries = 0;
    settings.retryBase = std::chrono::milliseconds(2);
    return settings;
}

inline std::string FixtureFolder() { return std::string(TARNWICK_FIXTURES) + "/site"; }

// The engine calls of GoTo, in its order, with the query switch off.
inline void GoTo(WebSpider& spider, const std::string& domain, const QString& cacheFolder = {},
                 int32_t fromCache = 0) {
    const QString typed = QString::fromStdString(domain);
    spider.SetDomain(typed);
    spider.QueueUrl(QStringLiteral("http://") + typed + u'/');
    spider.AvoidFileType(QStringLiteral("*.ac*"));
    spider.AvoidFileType(QStringLiteral("*.zip"));
    spider.DropQueries(0);
    spider.CacheFolder(cacheFolder);
    spider.SaveToCache(cacheFolder.size() > 3 ? 1 : 0);
    spider.FromCache(fromCache);
}

// A URL of the site as its path, so that expectations do not depend on the port.
inline std::string Local(const testsite::TestSite& site, const QString& url) {
    const std::string text = url.toStdString();
    return text.rfind(site.origin(), 0) == 0 ? text.substr(site.origin().size()) : text;
}

struct CrawlStep {
    std::string page;  // PageUrl, as a path on the site
    QString text;
    QString title;
};

// Every page step until the queue is empty (or `limit` steps, so a fault cannot loop forever),
// fetching ahead as "Crawl all" does.
inline std::vector<CrawlStep> CrawlAll(WebSpider& spider, const testsite::TestSite& site,
                                       int limit = 200) {
    std::vector<CrawlStep> steps;
    while (spider.QueuedCount() > 0 && static_cast<int>(steps.size()) < limit) {
        spider.AllowFetchAhead(limit - 1 - static_cast<int>(steps.size()));
        CrawlStep step;
        step.text = spider.CrawlNextPage();
        step.page = Local(site, spider.PageUrl());
        step.title = spider.PageTitle();
        steps.push_back(std::move(step));
    }
    spider.AllowFetchAhead(0);
    return steps;
}

// Each step as its path, marked " -" when the page gave no text.
inline std::vector<std::string> Pages(const std::vector<CrawlStep>& steps) {
    std::vector<std::string> pages;
    for (const CrawlStep& step : steps)
        pages.push_back(step.page + (step.text.isEmpty() ? " -" : ""));
    return pages;
}

inline std::vector<std::string> Queue(Spider& spider, const testsite::TestSite& site) {
    std::vector<std::string> queue;
    for (int32_t i = 0; i < spider.QueuedCount(); ++i)
        queue.push_back(Local(site, spider.QueuedUrl(i)));
    return queue;
}

// Every target the site saw from an engine that is gone: once its workers have ended and the
// site has closed every connection, no request of it can still be on its way.
inline std::vector<std::string> RequestsOfGoneEngine(std::unique_ptr<WebSpider> spider,
                                                     testsite::TestSite& site) {
    spider.reset();
    site.Stop();
    std::vector<std::string> targets;
    for (const auto& request : site.Requests()) targets.push_back(request.target);
    return targets;
}

// "path status <- referrer" for every failed link.
inline std::vector<std::string> Failed(Spider& spider, const testsite::TestSite& site) {
    std::vector<std::string> failed;
    for (int32_t i = 0; i < spider.FailedCount(); ++i)
        failed.push_back(Local(site, spider.FailedUrl(i)) + ' ' +
                         std::to_string(spider.FailedStatus(i)) + " <- " +
                         Local(site, spider.FailedReferrer(i)));
    return failed;
}

// "path status: reason" for every failed link.
inline std::vector<std::string> FailedReasons(WebSpider& spider, const testsite::TestSite& site) {
    std::vector<std::string> failed;
    for (int32_t i = 0; i < spider.FailedCount(); ++i)
        failed.push_back(Local(site, spider.FailedUrl(i)) + ' ' +
                         std::to_string(spider.FailedStatus(i)) + ": " +
                         spider.FailedReason(i).toStdString());
    return failed;
}

// "url <- referrer" for every outbound link.
inline std::vector<std::string> Outbound(Spider& spider, const testsite::TestSite& site) {
    std::vector<std::string> outbound;
    for (int32_t i = 0; i < spider.OutboundCount(); ++i)
        outbound.push_back(Local(site, spider.OutboundUrl(i)) + " <- " +
                           Local(site, spider.OutboundReferrer(i)));
    return outbound;
}

}  // namespace tarnwick::testing
