/*
 * Runs a table of link references through WhyLinkIsMalformed and compares the reason it returns,
 * or the lack of one, with the reason expected. The rows draw the line between a reference that
 * cannot be meant as written, such as a misspelt scheme or a mail address with two @ signs, and
 * one that is meant but not for a crawler, such as tel: or javascript:. Rows that differ by one
 * detail sit close together, so a failure points to the rule that moved.
 */
#include "engine/url/unfollowed_link.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(UnfollowedLink, OnlyWhatCannotBeMeantIsMalformed) {
    const std::pair<const char*, const char*> cases[] = {
        {"htp://www.example.com/", "unknown scheme \"htp:\""},
        {"HTTP://exa mple.com/", "not a well-formed URL"},
        {"http://", "not a well-formed URL"},
        {"mailto:someone at example.com", "mailto: with a bad address"},
        {"mailto:a@b@example.com", "mailto: with a bad address"},
        {"mailto:@example.com", "mailto: with a bad address"},
        {"mailto:me@example..com", "mailto: with a bad address"},
        {"mailto:me@example.com,you", "mailto: with a bad address"},
        // Meant, and not for a crawler: nothing to list.
        {"mailto:me@example.com", nullptr},
        {"MAILTO:me%40example.com?subject=Hi there", nullptr},
        {"mailto:me@example.com,you@example.org", nullptr},
        {"mailto:?subject=news", nullptr},
        // Blanks around an address, typed or escaped, are no part of it.
        {"mailto: me@example.com", nullptr},
        {"mailto:%20me@example.com%20?subject=x", nullptr},
        {"mailto:me@example.com \t", nullptr},
        {"mailto:me@example.com, you@example.org", nullptr},
        {"mailto: ", nullptr},
        {"mailto: me @example.com", "mailto: with a bad address"},
        {"mailto:me@exa%20mple.com", "mailto: with a bad address"},
        {"tel:+44 20 7946 0000", nullptr},
        {"javascript:void(0)", nullptr},
        {"data:text/plain,x", nullptr},
        {"ftp://files.example.com/a.zip", nullptr},
    };
    for (const auto& [reference, reason] : cases) {
        const auto why = WhyLinkIsMalformed(reference);
        // A null reason expects no complaint. Below, "(none)" is a text that no row expects, so a
        // missing reason fails the comparison and is readable in the message.
        if (reason == nullptr)
            EXPECT_FALSE(why.has_value()) << reference << ": " << why.value_or("");
        else
            EXPECT_EQ(why.value_or("(none)"), reason) << reference;
    }
}

}  // namespace
}  // namespace tarnwick
