#include "engine/html/text_list.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwick {
namespace {

// A text set again after others were added, as an anchor's text is once it ends.
TEST(TextList, KeepsEachTextByItsPlace) {
    TextList list;
    list.push_back("first");
    list.push_back({});
    list.push_back(std::string(100, 'x'));
    list.Set(1, "second");
    list.Set(0, "");
    EXPECT_EQ(list, (TextList{"", "second", std::string(100, 'x')}));
    list.resize(4);
    EXPECT_EQ(list, (TextList{"", "second", std::string(100, 'x'), ""}));
    EXPECT_NE(list, (TextList{"", "second", std::string(100, 'x')}));
    EXPECT_NE(list, (TextList{"", "second", std::string(100, 'y'), ""}));
}

}  // namespace
}  // namespace tarnwick
