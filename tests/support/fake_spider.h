#pragma once

// A scripted engine for handler tests: it serves the pages it was given, keeps a FIFO queue
// with each URL queued once, and records every call in order.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "engine/spider.h"
#include "engine/spider_abilities.h"

namespace tarnwick::testing {

struct FakePage {
    QString html;  // the text CrawlNextPage returns; a failed page returns the empty text
    QString title;
    QString keywords;
    QString description;
    QStringList links;     // in the domain: queued when not seen yet
    QStringList outbound;  // listed as outbound when not listed yet
    bool fails = false;    // the URL goes to the failed list
};

class FakeSpider : public Spider, public SpiderAbilities {
public:
    // Pages by URL. A URL that has no page fails when crawled.
    QHash<QString, FakePage> pages;
    // Every call, in order, as "Member(argument)" or "Member".
    QStringList calls;
    // What Facts and FactsSoFar give: the facts of a link checker, or none.
    const CrawlFacts* facts = nullptr;
    // When set, the member of that name throws a SpiderError each time it is called.
    std::optional<QString> failingMember;
    // When set as well, failingMember fails only while this is the URL of the page crawled last.
    std::optional<QString> failingPage;
    QString engineText = QStringLiteral("Ready");
    // How often EngineTextUnlessStopped asks its stop query before its robots.txt comes, as an
    // engine would that waits; 0: it comes at once.
    int engineTextLooks = 0;
    // Called as CrawlNextPage starts, before the page is taken from the queue: what happens
    // while a page is read.
    std::function<void()> onCrawlNextPage;
    // What StoppedAtUrlLimit says, and what TakeNotice gives, one notice a call.
    bool stoppedAtUrlLimit = false;
    QStringList notices;

    // The calls whose member is `member`, in order.
    QStringList CallsOf(const QString& member) const;

    void SetDomain(const QString& domain) override;
    void QueueUrl(const QString& url) override;
    void FromCache(int32_t on) override;
    void SaveToCache(int32_t on) override;
    void CacheFolder(const QString& path) override;
    void DropQueries(int32_t on) override;
    QString CrawlNextPage() override;
    int32_t QueuedCount() override;
    int32_t CrawledCount() override;
    int32_t FailedCount() override;
    int32_t OutboundCount() override;
    int32_t AvoidPatternCount() override;
    QString QueuedUrl(int32_t index) override;
    QString FailedUrl(int32_t index) override;
    QString OutboundUrl(int32_t index) override;
    void AvoidUrlPattern(const QString& pattern) override;
    // Taken as a URL pattern, as an engine that knows no file types takes it.
    void AvoidFileType(const QString& pattern) override { AvoidUrlPattern(pattern); }
    void AvoidOutboundPattern(const QString& pattern) override;
    void RequireUrlPattern(const QString& pattern) override;
    QString EngineText() override;
    std::optional<QString> EngineTextUnlessStopped(const StopQuery& stop) override;
    void DropQueued(int32_t index) override;
    QString PageUrl() override;
    QString PageTitle() override;
    QString PageKeywords() override;
    QString PageDescription() override;
    QString FailedReferrer(int32_t index) override;
    QString OutboundReferrer(int32_t index) override;
    int32_t FailedStatus(int32_t index) override;
    QString FailedReason(int32_t index) override;
    const CrawlFacts* Facts() override {
        Record(QStringLiteral("Facts"));
        return facts;
    }
    const CrawlFacts* FactsSoFar() override {
        Record(QStringLiteral("FactsSoFar"));
        return facts;
    }
    // What Checks gives: the link checks still on their way, or none.
    LinkChecks* checks = nullptr;
    LinkChecks* Checks() override { return checks; }
    void AllowFetchAhead(int32_t) override {}
    std::optional<ListRevision> Revision(SpiderList list) override;
    bool StoppedAtUrlLimit() override { return stoppedAtUrlLimit; }
    QString TakeNotice() override { return notices.isEmpty() ? QString() : notices.takeFirst(); }

    // When set, the engine tells how its lists changed, so refills read only what is new.
    bool reportsRevisions = false;

    QStringList queue;
    QStringList failed;
    QStringList failedReferrers;
    QStringList failedReasons;      // none given: the engine cannot say
    QList<int32_t> failedStatuses;  // none given: 404
    QStringList outbound;
    QStringList outboundReferrers;
    QStringList avoidPatterns;
    int32_t crawled = 0;
    uint64_t epoch = 1;  // opened anew by SetDomain and DropQueued
    int64_t queueRemovedFromFront = 0;

private:
    void Record(const QString& member, const QString& argument = QString());
    bool Known(const QString& url) const;

    QStringList seen_;
    FakePage current_;
    QString currentUrl_;
};

}  // namespace tarnwick::testing
