#pragma once

#include <vector>

#include "engine/crawl_facts.h"

namespace tarnwick {

class MainScreen;

// The facts an engine without a CrawlFacts of its own can still give: the pages from the
// window's page records, and the links from the engine's failed and outbound lists with the
// first page that linked. Status, depth and times stay unknown (0). The lists are read once, on
// construction, which throws the engine's SpiderError when the engine fails.
class WindowFacts : public CrawlFacts {
public:
    explicit WindowFacts(MainScreen& screen);

    int32_t PageFactCount() const override;
    PageFacts PageFactAt(int32_t index) const override;
    int32_t LinkFactCount() const override;
    LinkFacts LinkFactAt(int32_t index) const override;

private:
    std::vector<PageFacts> pages_;
    std::vector<LinkFacts> links_;
};

}  // namespace tarnwick
