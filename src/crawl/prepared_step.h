#pragma once

#include <QString>
#include <any>
#include <optional>

#include "analysis/lowered_page.h"

namespace tarnwick {

// What the engine's worker makes of a page for its page step during "Crawl all": the analysis
// stages' findings and the page's sitemap fragment.
struct PreparedStep {
    PreparedPage page;
    // None for a page without "<body", whose step ends before its sitemap fragment.
    std::optional<QString> sitemapFragment;
};
PreparedStep PrepareStep(const QString& text, const QString& keywords,
                         const PageSettings& settings);
// The prepared step when it was made from this very text, else nullptr.
const PreparedStep* PreparedStepFor(const QString& text, const std::any& prepared);

}  // namespace tarnwick
