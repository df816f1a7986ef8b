/*
 * Prepares a page's analysis and sitemap fragment ahead of its page step, and later finds that
 * result again for the same text.
 */
#include "crawl/prepared_step.h"

#include "sitemap/build_sitemap_entry.h"

namespace tarnwick {

PreparedStep PrepareStep(const QString& text, const QString& keywords,
                         const PageSettings& settings) {
    PreparedStep made{PreparePage(text, keywords, settings), std::nullopt};
    if (made.page.split)
        made.sitemapFragment = SitemapFragment(made.page.split->head, made.page.lowered.head());
    return made;
}

// The result points into `prepared`, which must outlive it; an empty or differently typed value
// gives nullptr.
const PreparedStep* PreparedStepFor(const QString& text, const std::any& prepared) {
    const auto* made = std::any_cast<PreparedStep>(&prepared);
    return made != nullptr && PreparedFor(text, &made->page) != nullptr ? made : nullptr;
}

}  // namespace tarnwick
