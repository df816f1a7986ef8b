#include "ui/qt/link_tips.h"

#include <QStringList>

#include "engine/crawl_facts.h"
#include "engine/spider_abilities.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

// A tooltip names this many of the pages that link, and counts the rest.
constexpr int32_t kPagesNamed = 3;

using EntryUrl = QString (Spider::*)(int32_t);
using EntryFacts = QString (*)(Spider&, int32_t row, const QString& foundOn);

QString FoundOnFirst(const QString& page) {
    if (page.isEmpty()) return QStringLiteral("found on no page: queued at the start or by hand");
    return QStringLiteral("found on ") + page;
}

// "found on 5 pages: http://a/, http://b/, http://c/ and 2 more"; `sample` names one page or more.
QString FoundOnAll(const LinkSourceSample& sample) {
    QStringList named;
    for (const LinkSource& source : sample.first) named.append(source.url);
    if (sample.count == 1) return FoundOnFirst(named.first());
    const auto more = sample.count - static_cast<int32_t>(named.size());
    const QString last = more > 0 ? QStringLiteral("%1 more").arg(more) : named.takeLast();
    return QStringLiteral("found on %1 pages: %2 and %3")
        .arg(sample.count)
        .arg(named.join(QStringLiteral(", ")), last);
}

// Every page that links, when the engine keeps them; else the first one, which it always knows.
// The look-up is of this one URL, and does not wait for link checks still running.
QString FoundOn(Spider& spider, LinkKind kind, const QString& url, const QString& referrer) {
    SpiderAbilities* more = AbilitiesOf(spider);
    if (const CrawlFacts* facts = more ? more->FactsSoFar() : nullptr) {
        const LinkSourceSample sample = facts->LinkSources(kind, url, kPagesNamed);
        if (sample.count > 0 && !sample.first.empty()) return FoundOnAll(sample);
    }
    return FoundOnFirst(referrer);
}

// "404 Not Found — found on …", or the network's reason ("connection refused") for status 0.
QString FailedFacts(Spider& spider, int32_t row, const QString& foundOn) {
    QString why = FailedReasonOf(spider, row);
    if (why.isEmpty()) {
        const int32_t status = spider.FailedStatus(row);
        why = status > 0 ? QStringLiteral("HTTP status %1").arg(status)
                         : QStringLiteral("not read (network error)");
    }
    return why + QStringLiteral(" \u2014 ") + foundOn;
}

QString OutboundFacts(Spider&, int32_t, const QString& foundOn) {
    return foundOn.at(0).toUpper() + foundOn.mid(1);
}

QString LineTip(Spider& spider, const ListBox& list, int32_t row, LinkKind kind, EntryUrl url,
                EntryUrl referrer, EntryFacts facts) {
    try {
        // A GoTo that failed half-way leaves the old lines over an engine that started anew.
        const QString entry = (spider.*url)(row);
        if (entry != list.line(row)) return {};
        return facts(spider, row, FoundOn(spider, kind, entry, (spider.*referrer)(row)));
    } catch (const SpiderError&) {
        return {};  // a tip is no place for the engine's failure
    }
}

}  // namespace

ListBoxModel::RowTip LinkTip(MainScreen& screen, const ListBox& list) {
    Spider& spider = screen.Spider1;
    if (&list == &screen.lstFail)
        return [&spider, &list](int32_t row) {
            return LineTip(spider, list, row, LinkKind::Failed, &Spider::FailedUrl,
                           &Spider::FailedReferrer, &FailedFacts);
        };
    if (&list == &screen.lstOutbound)
        return [&spider, &list](int32_t row) {
            return LineTip(spider, list, row, LinkKind::Outbound, &Spider::OutboundUrl,
                           &Spider::OutboundReferrer, &OutboundFacts);
        };
    return {};
}

}  // namespace tarnwick
