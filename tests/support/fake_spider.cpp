/*
 * Plays the crawl engine from memory: a test fills in the pages and failures, and the code under
 * test drives it through the usual spider calls. SetDomain starts an empty crawl, QueueUrl seeds
 * it, and CrawlNextPage moves the head of the queue to the crawled or failed side and adds the
 * links it finds. The page getters then answer for the page taken last. Engine calls pass through
 * Record, which logs them for CallsOf and can throw on request.
 */
#include "support/fake_spider.h"

namespace tarnwick::testing {

// The call is logged before it may throw, and callers record before they change anything, so a
// failing call is visible in the log yet leaves the lists alone. A null argument logs the bare
// name, an empty one logs name(). With failingPage set, the match is against the page taken last,
// so for CrawlNextPage that is the page before the one about to be taken.
void FakeSpider::Record(const QString& member, const QString& argument) {
    calls.append(argument.isNull() ? member : member + u'(' + argument + u')');
    if (failingMember && *failingMember == member && (!failingPage || *failingPage == currentUrl_))
        throw SpiderError(member + QStringLiteral(" failed"));
}

QStringList FakeSpider::CallsOf(const QString& member) const {
    QStringList matching;
    for (const QString& call : calls)
        if (call == member || call.startsWith(member + u'(')) matching.append(call);
    return matching;
}

// Addresses stay in seen_ after they are crawled or dropped, so queueing one again has no effect
// until SetDomain clears the list.
bool FakeSpider::Known(const QString& url) const { return seen_.contains(url); }

void FakeSpider::SetDomain(const QString& domain) {
    Record(QStringLiteral("SetDomain"), domain);
    queue.clear();
    failed.clear();
    failedReferrers.clear();
    outbound.clear();
    outboundReferrers.clear();
    avoidPatterns.clear();
    seen_.clear();
    crawled = 0;
    // A new epoch says that positions remembered from the old lists no longer hold, so the count
    // of removed heads restarts with it.
    ++epoch;
    queueRemovedFromFront = 0;
}

void FakeSpider::QueueUrl(const QString& url) {
    Record(QStringLiteral("QueueUrl"), url);
    if (Known(url)) return;
    seen_.append(url);
    queue.append(url);
}

void FakeSpider::FromCache(int32_t on) { Record(QStringLiteral("FromCache"), QString::number(on)); }
void FakeSpider::SaveToCache(int32_t on) {
    Record(QStringLiteral("SaveToCache"), QString::number(on));
}
void FakeSpider::CacheFolder(const QString& path) { Record(QStringLiteral("CacheFolder"), path); }
void FakeSpider::DropQueries(int32_t on) {
    Record(QStringLiteral("DropQueries"), QString::number(on));
}

// A null result means either an empty queue or a failed page; only the latter raises crawled and
// adds to failed. The hook runs before the queue is looked at, so what it changes there counts for
// this same call.
QString FakeSpider::CrawlNextPage() {
    Record(QStringLiteral("CrawlNextPage"));
    if (onCrawlNextPage) onCrawlNextPage();
    // Clearing the page first keeps a failed crawl from showing the previous page's title or
    // keywords.
    current_ = FakePage{};
    if (queue.isEmpty()) return QString();
    currentUrl_ = queue.takeFirst();
    ++queueRemovedFromFront;
    ++crawled;
    const auto found = pages.constFind(currentUrl_);
    // An address the test never described fails just like one marked as failing.
    if (found == pages.constEnd() || found->fails) {
        failed.append(currentUrl_);
        // The empty entry keeps failedReferrers in step with failed, as both are read by the same
        // index.
        failedReferrers.append(QString());
        return QString();
    }
    current_ = *found;
    for (const QString& link : current_.links) {
        if (Known(link)) continue;
        seen_.append(link);
        queue.append(link);
    }
    for (const QString& link : current_.outbound) {
        // Only the first page that links to an outside address is kept as its referrer.
        if (outbound.contains(link)) continue;
        outbound.append(link);
        outboundReferrers.append(currentUrl_);
    }
    return current_.html;
}

int32_t FakeSpider::QueuedCount() {
    Record(QStringLiteral("QueuedCount"));
    return static_cast<int32_t>(queue.size());
}
int32_t FakeSpider::CrawledCount() {
    Record(QStringLiteral("CrawledCount"));
    return crawled;
}
int32_t FakeSpider::FailedCount() {
    Record(QStringLiteral("FailedCount"));
    return static_cast<int32_t>(failed.size());
}
int32_t FakeSpider::OutboundCount() {
    Record(QStringLiteral("OutboundCount"));
    return static_cast<int32_t>(outbound.size());
}
int32_t FakeSpider::AvoidPatternCount() {
    Record(QStringLiteral("AvoidPatternCount"));
    return static_cast<int32_t>(avoidPatterns.size());
}

QString FakeSpider::QueuedUrl(int32_t index) {
    Record(QStringLiteral("QueuedUrl"), QString::number(index));
    // QStringList::value gives a null string for an index out of range, so a stale index does not
    // crash the test.
    return queue.value(index);
}
QString FakeSpider::FailedUrl(int32_t index) {
    Record(QStringLiteral("FailedUrl"), QString::number(index));
    return failed.value(index);
}
QString FakeSpider::OutboundUrl(int32_t index) {
    Record(QStringLiteral("OutboundUrl"), QString::number(index));
    return outbound.value(index);
}

void FakeSpider::AvoidUrlPattern(const QString& pattern) {
    Record(QStringLiteral("AvoidUrlPattern"), pattern);
    avoidPatterns.append(pattern);
}
void FakeSpider::AvoidOutboundPattern(const QString& pattern) {
    Record(QStringLiteral("AvoidOutboundPattern"), pattern);
}
void FakeSpider::RequireUrlPattern(const QString& pattern) {
    Record(QStringLiteral("RequireUrlPattern"), pattern);
}

QString FakeSpider::EngineText() {
    Record(QStringLiteral("EngineText"));
    return engineText;
}

// The stop query is asked up to engineTextLooks times, and not at all when that is zero. A stop is
// logged as EngineText(stopped), so CallsOf finds it along with the finished calls.
std::optional<QString> FakeSpider::EngineTextUnlessStopped(const StopQuery& stop) {
    for (int look = 0; look < engineTextLooks; ++look)
        if (stop()) {
            Record(QStringLiteral("EngineText"), QStringLiteral("stopped"));
            return std::nullopt;
        }
    return EngineText();
}

void FakeSpider::DropQueued(int32_t index) {
    Record(QStringLiteral("DropQueued"), QString::number(index));
    if (index >= 0 && index < queue.size()) queue.removeAt(index);
    // Removal from the middle cannot be told as lost heads, so the epoch rises, even when the
    // index was out of range.
    ++epoch;
    queueRemovedFromFront = 0;
}

QString FakeSpider::PageUrl() {
    Record(QStringLiteral("PageUrl"));
    return currentUrl_;
}
QString FakeSpider::PageTitle() {
    Record(QStringLiteral("PageTitle"));
    return current_.title;
}
QString FakeSpider::PageKeywords() {
    Record(QStringLiteral("PageKeywords"));
    return current_.keywords;
}
QString FakeSpider::PageDescription() {
    Record(QStringLiteral("PageDescription"));
    return current_.description;
}

QString FakeSpider::FailedReferrer(int32_t index) {
    Record(QStringLiteral("FailedReferrer"), QString::number(index));
    return failedReferrers.value(index);
}
QString FakeSpider::OutboundReferrer(int32_t index) {
    Record(QStringLiteral("OutboundReferrer"), QString::number(index));
    return outboundReferrers.value(index);
}
int32_t FakeSpider::FailedStatus(int32_t index) {
    Record(QStringLiteral("FailedStatus"), QString::number(index));
    if (index < 0 || index >= failed.size()) return 0;
    // With three failures and one status of 500 set, index 0 gives 500, 1 and 2 give 404, and 3
    // gives 0.
    return index < failedStatuses.size() ? failedStatuses[index] : 404;
}
QString FakeSpider::FailedReason(int32_t index) {
    Record(QStringLiteral("FailedReason"), QString::number(index));
    return failedReasons.value(index);
}

// Within one epoch, a queue count that goes from 2 to 5 means the entry once at index 7 is now at
// 4.
std::optional<ListRevision> FakeSpider::Revision(SpiderList list) {
    if (!reportsRevisions) return std::nullopt;
    Record(QStringLiteral("Revision"));
    // Failed and outbound lists only grow within a crawl; the queue also loses its head.
    return ListRevision{epoch, list == SpiderList::Queued ? queueRemovedFromFront : 0};
}

}  // namespace tarnwick::testing
