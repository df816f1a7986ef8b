/*
 * Gathers page facts from the window's list boxes and link facts from the engine's failed and
 * outbound lists into two vectors. The constructor does all the reading; the accessors hand out
 * copies by index, so what the lists gain later does not show. Failed links come first in the link
 * vector, outbound ones after them.
 */
#include "export/window_facts.h"

#include "analysis/record_lines.h"
#include "engine/spider_abilities.h"
#include "sitemap/build_sitemap_entry.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

std::vector<LinkSource> FoundOn(const QString& referrer) {
    if (referrer.isEmpty()) return {};  // queued by hand
    return {LinkSource{referrer, QString()}};
}

}  // namespace

WindowFacts::WindowFacts(MainScreen& screen) {
    // Line i of all five lists belongs to one page, so the lists must grow in step; lstSpidered
    // sets the count.
    for (int32_t i = 0; i < screen.lstSpidered.count(); ++i) {
        PageFacts page;
        page.url = screen.lstSpidered.line(i);
        page.title = TitleOfLine(screen.lstPageTitle.line(i));
        page.keywords = KeywordsOfLine(screen.lstPageData.line(i));
        page.description = DescriptionOfLine(screen.lstDescribe.line(i));
        // The noindex fragment replaces every other hint, so comparing the whole line is enough.
        page.noindex = screen.lstMapXml.line(i) == QStringView(NoindexFragment);
        pages_.push_back(page);
    }
    Spider& spider = screen.Spider1;
    for (int32_t i = 0, n = spider.FailedCount(); i < n; ++i) {
        LinkFacts link{LinkKind::Failed,
                       spider.FailedUrl(i),
                       spider.FailedStatus(i),
                       FailedReasonOf(spider, i),
                       QString(),
                       true,
                       FoundOn(spider.FailedReferrer(i))};
        links_.push_back(link);
    }
    for (int32_t i = 0, n = spider.OutboundCount(); i < n; ++i) {
        LinkFacts link{LinkKind::Outbound,
                       spider.OutboundUrl(i),
                       -1,
                       QString(),
                       QString(),
                       false,
                       FoundOn(spider.OutboundReferrer(i))};
        links_.push_back(link);
    }
}

int32_t WindowFacts::PageFactCount() const { return static_cast<int32_t>(pages_.size()); }

PageFacts WindowFacts::PageFactAt(int32_t index) const {
    // at() throws std::out_of_range past the end; a negative index wraps to a huge size_t and
    // throws too.
    return pages_.at(static_cast<size_t>(index));
}

int32_t WindowFacts::LinkFactCount() const { return static_cast<int32_t>(links_.size()); }

LinkFacts WindowFacts::LinkFactAt(int32_t index) const {
    return links_.at(static_cast<size_t>(index));
}

}  // namespace tarnwick
