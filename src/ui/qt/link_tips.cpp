#include "ui/qt/link_tips.h"

#include "ui/main_screen.h"

namespace tarnwick {

namespace {

using EntryUrl = QString (Spider::*)(int32_t);
using EntryFacts = QString (*)(Spider&, int32_t row, const QString& foundOn);

QString FoundOn(const QString& page) {
    if (page.isEmpty()) return QStringLiteral("found on no page: queued at the start or by hand");
    return QStringLiteral("found on ") + page;
}

// "404 Not Found — found on …", or the network's reason ("connection refused") for status 0.
QString FailedFacts(Spider& spider, int32_t row, const QString& foundOn) {
    QString why = spider.FailedReason(row);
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

QString LinkFacts(Spider& spider, const ListBox& list, int32_t row, EntryUrl url, EntryUrl referrer,
                  EntryFacts facts) {
    try {
        // A GoTo that failed half-way leaves the old lines over an engine that started anew.
        if ((spider.*url)(row) != list.line(row)) return {};
        return facts(spider, row, FoundOn((spider.*referrer)(row)));
    } catch (const SpiderError&) {
        return {};  // a tip is no place for the engine's failure
    }
}

}  // namespace

ListBoxModel::RowTip LinkTip(MainScreen& screen, const ListBox& list) {
    Spider& spider = screen.Spider1;
    if (&list == &screen.lstFail)
        return [&spider, &list](int32_t row) {
            return LinkFacts(spider, list, row, &Spider::FailedUrl, &Spider::FailedReferrer,
                             &FailedFacts);
        };
    if (&list == &screen.lstOutbound)
        return [&spider, &list](int32_t row) {
            return LinkFacts(spider, list, row, &Spider::OutboundUrl, &Spider::OutboundReferrer,
                             &OutboundFacts);
        };
    return {};
}

}  // namespace tarnwick
