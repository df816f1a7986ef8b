#pragma once

// The engine's facts of pages and links as a test sets them.

#include <vector>

#include "engine/crawl_facts.h"

namespace tarnwick::testing {

class FakeCrawlFacts : public CrawlFacts {
public:
    std::vector<PageFacts> pages;
    std::vector<LinkFacts> links;

    int32_t PageFactCount() const override { return static_cast<int32_t>(pages.size()); }
    PageFacts PageFactAt(int32_t index) const override { return pages.at(index); }
    int32_t LinkFactCount() const override { return static_cast<int32_t>(links.size()); }
    LinkFacts LinkFactAt(int32_t index) const override { return links.at(index); }
};

}  // namespace tarnwick::testing
