/*
 * Checks three helpers on plain strings: the target of a meta refresh, the addresses of a srcset,
 * and a token looked up in a rel value.
 */
#include "engine/html/html_values.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(HtmlValues, RefreshUrlAsBrowsersReadIt) {
    struct Case {
        const char* content;
        const char* url;
        bool parsed;
    };
    // The word url counts only with an equals sign after it, so urlish.html is itself the address.
    // A delay alone parses and gives no address.
    const Case cases[] = {
        {"0; url=next.html", "next.html", true},
        {"0;URL = 'next.html'", "next.html", true},
        {"5, url=\"a b.html\" trailing", "a b.html", true},
        {"  3.5 url='unclosed", "unclosed", true},
        {"0; up.html", "up.html", true},
        {"0; urlish.html", "urlish.html", true},
        {"0 next.html", "next.html", true},
        {"10", "", true},
        {".5;url=x", "x", true},
        {"", "", false},
        {"soon; url=x", "", false},
        {"0x; url=x", "", false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of what is expected, so the call must write it for success and
        // failure alike.
        bool parsed = !c.parsed;
        EXPECT_EQ(RefreshUrlOf(c.content, &parsed), c.url) << c.content;
        EXPECT_EQ(parsed, c.parsed) << c.content;
    }
}

TEST(HtmlValues, SrcsetCandidatesWithoutDescriptors) {
    // A comma inside an address belongs to it, as in d,e.png; one at its end parts candidates.
    EXPECT_EQ(SrcsetUrls(" a.png 1x, b.png 2x,c.png,, d,e.png 100w "),
              (std::vector<std::string>{"a.png", "b.png", "c.png", "d,e.png"}));
    EXPECT_EQ(SrcsetUrls("data:x,y 1x"), (std::vector<std::string>{"data:x,y"}));
    EXPECT_EQ(SrcsetUrls("a.png (x, y), b.png"), (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_TRUE(SrcsetUrls(" , ,").empty());
}

TEST(HtmlValues, RelIsATokenListOfAnyCase) {
    EXPECT_TRUE(HasToken("Shortcut ICON", "icon"));
    EXPECT_TRUE(HasToken("\tstylesheet\n", "stylesheet"));
    EXPECT_FALSE(HasToken("apple-touch-icon", "icon"));
    EXPECT_FALSE(HasToken("", "icon"));
}

}  // namespace
}  // namespace tarnwick
