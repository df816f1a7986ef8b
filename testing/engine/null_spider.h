/*
 * Implements the Spider interface with methods that drop whatever they are given and getters that
 * return a fixed default, so nothing set on it ever shows in what is read from it. It keeps no
 * state, so calls may come in any order and be repeated.
 */
#pragma once

#include "engine/spider.h"

namespace tarnwick {

// An engine that crawls nothing: every list is empty, every count zero and every text empty.
// It stands in where no real engine is wired up yet.
class NullSpider : public Spider {
public:
    void SetDomain(const QString&) override {}
    void QueueUrl(const QString&) override {}
    void FromCache(int32_t) override {}
    void SaveToCache(int32_t) override {}
    void CacheFolder(const QString&) override {}
    void DropQueries(int32_t) override {}
    // The null QString is also empty, so a caller that tests for either sees no page.
    QString CrawlNextPage() override { return {}; }
    int32_t QueuedCount() override { return 0; }
    int32_t CrawledCount() override { return 0; }
    int32_t FailedCount() override { return 0; }
    int32_t OutboundCount() override { return 0; }
    int32_t AvoidPatternCount() override { return 0; }
    // The index is not looked at: with a count of 0 no index is in range, and a stray one gets a
    // null text.
    QString QueuedUrl(int32_t) override { return {}; }
    QString FailedUrl(int32_t) override { return {}; }
    QString OutboundUrl(int32_t) override { return {}; }
    void AvoidUrlPattern(const QString&) override {}
    void AvoidOutboundPattern(const QString&) override {}
    void RequireUrlPattern(const QString&) override {}
    QString EngineText() override { return {}; }
    void DropQueued(int32_t) override {}
    QString PageUrl() override { return {}; }
    QString PageTitle() override { return {}; }
    QString PageKeywords() override { return {}; }
    QString PageDescription() override { return {}; }
    QString FailedReferrer(int32_t) override { return {}; }
    QString OutboundReferrer(int32_t) override { return {}; }
    int32_t FailedStatus(int32_t) override { return 0; }
};

}  // namespace tarnwick
