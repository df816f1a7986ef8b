#include "engine/url/link_fragment.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// A fragment is what follows the first "#", percent-decoded; the page's top is none.
TEST(LinkFragment, NamedFragmentIsTheDecodedPartAfterTheHash) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"page.html", std::nullopt},
        {"page.html#", std::nullopt},
        {"#", std::nullopt},
        {"#top", std::nullopt},
        {"/a#TOP", std::nullopt},
        {"#topics", "topics"},
        {"page.html?q=1#part", "part"},
        {"#caf%C3%A9", "caf\xC3\xA9"},
        {"#50%", "50%"},  // a "%" without two hex digits stays as written
        {"#a%2", "a%2"},
        {"#a#b", "a#b"},           // only the first "#" starts the fragment
        {"#%74op", std::nullopt},  // decoded first, so still the top
    };
    for (const auto& [href, fragment] : cases) EXPECT_EQ(NamedFragment(href), fragment) << href;
}

}  // namespace
}  // namespace tarnwick
