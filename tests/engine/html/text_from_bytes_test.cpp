#include "engine/html/text_from_bytes.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Steps that cut characters, byte-order marks and bad bytes anywhere read as the whole does.
TEST(TextFreeingBytes, EveryStepReadsAsTheWholeText) {
    const std::string texts[] = {
        "",
        "plain ascii",
        "\xEF\xBB\xBF"
        "a mark dropped at the start",
        "a\xEF\xBB\xBF"
        "b, a mark kept within",
        "日本語 and \xF0\x9F\x98\x80 across steps",
        "bad \xFF byte, stray \x80\x80\x80\x80\x80 run, cut \xE6\x97",
        "\xE6\x97\xA5\xE6",
        "\xC3",
    };
    for (const std::string& text : texts)
        for (const std::size_t step : {1, 2, 3, 4, 7, 4096}) {
            std::string bytes = text;
            EXPECT_EQ(TextFreeingBytes(bytes, bytes, step), FromUtf8(text))
                << text << " in steps of " << step;
            EXPECT_TRUE(bytes.empty());
        }
}

// A text of many memory pages, read from past its start in steps that end mid-page: each page is
// given back only once all of it is read.
TEST(TextFreeingBytes, ALargeTextIsWholeThoughItsBytesAreGivenBack) {
    std::string bytes = "\xEF\xBB\xBF";
    for (int i = 0; bytes.size() < 600000; ++i)
        bytes += i % 7 == 0 ? "日本 " : "<p>word " + std::to_string(i) + "</p>";
    const std::string_view text = std::string_view(bytes).substr(3);
    const QString whole = FromUtf8(text);
    for (const std::size_t step : {std::size_t{5000}, kTextStep}) {
        std::string copy = bytes;
        EXPECT_EQ(TextFreeingBytes(copy, std::string_view(copy).substr(3), step), whole) << step;
    }
}

}  // namespace
}  // namespace tarnwick
