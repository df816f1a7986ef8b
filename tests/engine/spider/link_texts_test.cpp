#include "engine/spider/link_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwick {
namespace {

// Texts about the lengths where the length before a text takes one byte more, and one longer
// than a block, given back as they went in among others.
TEST(LinkTexts, GivesBackEveryTextAsItWentIn) {
    std::vector<std::string> texts = {"",
                                      "a",
                                      "Zur\xC3\xBC"
                                      "ck",
                                      std::string(127, 'x'),
                                      std::string(128, 'y'),
                                      std::string(16383, 'z'),
                                      std::string(16384, 'w'),
                                      std::string(300'000, 'v'),
                                      std::string(1, '\0')};
    for (int i = 0; i < 3000; ++i) texts.push_back("link text " + std::to_string(i));
    LinkTexts store;
    std::vector<LinkTexts::Handle> handles;
    for (const std::string& text : texts) handles.push_back(store.Add(text));
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(store.View(handles[i]), texts[i]) << i;
        bytes += LinkTexts::BytesOf(texts[i]);
    }
    EXPECT_EQ(handles[0], LinkTexts::kEmpty);
    EXPECT_EQ(store.Bytes(), bytes);
    store.Clear();
    EXPECT_EQ(store.Bytes(), 0u);
    EXPECT_EQ(store.View(store.Add("again")), "again");
}

// Texts kept across many blocks, a text longer than a block among them, move down over the
// dropped ones and read back as they went in; what is added after goes on behind them.
TEST(LinkTexts, KeepsOnlyTheNamedTextsInPlace) {
    std::vector<std::string> texts;
    for (int i = 0; i < 40'000; ++i) texts.push_back("text number " + std::to_string(i));
    texts[20'002] = std::string(300'000, 'v');
    texts[20'005] = "";
    LinkTexts store;
    std::vector<LinkTexts::Handle> handles;
    for (const std::string& text : texts) handles.push_back(store.Add(text));
    std::vector<std::size_t> kept;
    std::size_t bytes = 0;
    for (std::size_t i = 1; i < texts.size(); i += 3) {
        kept.push_back(i);
        bytes += LinkTexts::BytesOf(texts[i]);
    }
    store.KeepOnly([&](const auto& keep) {
        for (const std::size_t i : kept) handles[i] = keep(handles[i]);
    });
    EXPECT_EQ(store.Bytes(), bytes);
    for (const std::size_t i : kept) ASSERT_EQ(store.View(handles[i]), texts[i]) << i;
    const LinkTexts::Handle later = store.Add("added later");
    EXPECT_EQ(store.View(later), "added later");
    EXPECT_EQ(store.View(handles[kept.back()]), texts[kept.back()]);
    store.KeepOnly([](const auto&) {});
    EXPECT_EQ(store.Bytes(), 0u);
    EXPECT_EQ(store.View(store.Add("again")), "again");
}

}  // namespace
}  // namespace tarnwick
