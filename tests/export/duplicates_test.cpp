// Pages that share a title or a description.

#include "export/duplicates.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace tarnwick {
namespace {

// Sets just the fields that the grouping tests use; the rest of PageFacts keeps its defaults.
PageFacts Page(const char* url, const char* title, const char* description = "") {
    PageFacts page;
    page.url = QString::fromUtf8(url);
    page.title = QString::fromUtf8(title);
    page.description = QString::fromUtf8(description);
    return page;
}

TEST(DuplicateGroups, GroupsInCrawlOrderAndLeavesMissingAndUniqueTextsOut) {
    const std::vector<PageFacts> pages = {
        Page("/1", "Home", "same"), Page("/2", "About", ""),    Page("/3", " Home\t", "same"),
        Page("/4", "", "other"),    Page("/5", "home", "same"), Page("/6", "About", ""),
        Page("/7", "", ""),         Page("/8", "Home", "x"),
    };
    // /1, /3 and /8 share "Home" and /2 and /6 share "About". The groups stand in the order of
    // their first pages. /4 and /7 both have no title, which does not make them a group.
    const std::vector<QStringList> titles = DuplicateGroups(pages, PageText::Title);
    ASSERT_EQ(titles.size(), 2U);
    // Ends trimmed, case kept: "home" is another title.
    EXPECT_EQ(titles[0],
              (QStringList{QStringLiteral("/1"), QStringLiteral("/3"), QStringLiteral("/8")}));
    EXPECT_EQ(titles[1], (QStringList{QStringLiteral("/2"), QStringLiteral("/6")}));
    // "same" is on /1, /3 and /5. The empty description of /2, /6 and /7 counts as missing, and
    // "other" and "x" occur once each.
    const std::vector<QStringList> descriptions = DuplicateGroups(pages, PageText::Description);
    ASSERT_EQ(descriptions.size(), 1U);
    EXPECT_EQ(descriptions[0],
              (QStringList{QStringLiteral("/1"), QStringLiteral("/3"), QStringLiteral("/5")}));
}

}  // namespace
}  // namespace tarnwick
