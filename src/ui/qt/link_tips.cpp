#include "ui/qt/link_tips.h"

#include "ui/main_screen.h"

namespace tarnwick {

namespace {

using EntryUrl = QString (Spider::*)(int32_t);

QString FoundOnTip(Spider& spider, const ListBox& list, int32_t row, EntryUrl url,
                   EntryUrl referrer) {
    try {
        // A GoTo that failed half-way leaves the old lines over an engine that started anew.
        if ((spider.*url)(row) != list.line(row)) return {};
        const QString page = (spider.*referrer)(row);
        if (page.isEmpty())
            return QStringLiteral("Found on no page: queued at the start or by hand");
        return QStringLiteral("Found on ") + page;
    } catch (const SpiderError&) {
        return {};  // a tip is no place for the engine's failure
    }
}

}  // namespace

ListBoxModel::RowTip LinkTip(MainScreen& screen, const ListBox& list) {
    Spider& spider = screen.Spider1;
    if (&list == &screen.lstFail)
        return [&spider, &list](int32_t row) {
            return FoundOnTip(spider, list, row, &Spider::FailedUrl, &Spider::FailedReferrer);
        };
    if (&list == &screen.lstOutbound)
        return [&spider, &list](int32_t row) {
            return FoundOnTip(spider, list, row, &Spider::OutboundUrl, &Spider::OutboundReferrer);
        };
    return {};
}

}  // namespace tarnwick
