#pragma once

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

#include "engine/crawl_facts.h"

namespace tarnwick {

enum class PageText { Title, Description };

// The pages that share one title (or description) with another page: one group of URLs per
// text, in crawl order, the groups in the order of their first page. Whitespace at either end
// does not tell two texts apart; an empty text is a missing one, not a duplicate.
std::vector<QStringList> DuplicateGroups(std::span<const PageFacts> pages, PageText text);

}  // namespace tarnwick
