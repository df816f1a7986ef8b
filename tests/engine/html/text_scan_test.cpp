#include "engine/html/text_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwick {
namespace {

// Texts long enough for the wide steps, with what matters on either side of a 16-byte edge.
const std::string kFill(40, 'x');

TEST(FindNotingDecoding, FindsTheStopAndWhatComesBeforeItOnly) {
    struct Case {
        std::string text;
        std::size_t from;
        std::size_t stop;
        bool needsDecoding;
    };
    const std::size_t npos = std::string_view::npos;
    const Case cases[] = {
        {"", 0, npos, false},
        {"plain text<b>", 0, 10, false},
        {"a&amp;<b>", 0, 6, true},
        {"a<b>&amp;", 0, 1, false},  // after the stop: not this text's
        {"a<b>&amp;", 2, npos, true},
        {kFill + "<" + kFill, 0, 40, false},
        {kFill.substr(0, 15) + "\r<" + kFill, 0, 16, true},
        {kFill.substr(0, 16) + "<\r" + kFill, 0, 16, false},
        {kFill + "&", 0, npos, true},
        {kFill + "&" + kFill + "<", 20, 81, true},
        {kFill + "&" + kFill + "<", 41, 81, false},
        {kFill.substr(0, 31) + "<<" + kFill, 0, 31, false},
    };
    for (const Case& c : cases) {
        bool needsDecoding = !c.needsDecoding;
        EXPECT_EQ(FindNotingDecoding(c.text, c.from, '<', needsDecoding), c.stop) << c.text;
        EXPECT_EQ(needsDecoding, c.needsDecoding) << c.text;
    }
    bool needsDecoding = false;
    const std::string nul = kFill + std::string(1, '\0') + "'";
    EXPECT_EQ(FindNotingDecoding(nul, 3, '\'', needsDecoding), 41U);
    EXPECT_TRUE(needsDecoding);
}

// Each byte that decoding changes, at every place before and after the stop.
TEST(FindNotingDecoding, SeesEveryPlace) {
    for (const char special : {'&', '\r', '\0'})
        for (std::size_t at = 0; at < 48; ++at) {
            std::string text(48, 'x');
            text[37] = '<';
            if (at != 37) text[at] = special;
            bool needsDecoding = false;
            EXPECT_EQ(FindNotingDecoding(text, 0, '<', needsDecoding), 37U);
            EXPECT_EQ(needsDecoding, at < 37) << at;
        }
}

TEST(CountWordStarts, CountsRunsOfNonSpacing) {
    struct Case {
        std::string text;
        bool inWord;
        int words;
    };
    const Case cases[] = {
        {"", false, 0},
        {"one", false, 1},
        {"one", true, 0},  // the word goes on from the text before
        {" one", true, 1},
        {"one two\tthree\nfour\rfive\fsix", false, 6},
        {"a\vb \xC2\xA0 c", false, 3},  // VT and no-break space are no spacing
        {"  \t\n ", false, 0},
        {std::string(300, 'w'), false, 1},
        {std::string(4096, ' ') + "w", true, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(CountWordStarts(c.text, c.inWord), c.words) << c.text;
}

// Words of one letter and one blank, across many 16-byte steps: more than a byte can count.
TEST(CountWordStarts, CountsPastAByteOfLanes) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "a ";
    EXPECT_EQ(CountWordStarts(text, false), 5000);
    EXPECT_EQ(CountWordStarts(text, true), 4999);
    // A word of two bytes at every place, past the 16-byte steps into the bytes left over.
    for (std::size_t at = 0; at + 1 < 40; ++at) {
        std::string one(40, ' ');
        one[at] = one[at + 1] = 'w';
        EXPECT_EQ(CountWordStarts(one, false), 1) << at;
        EXPECT_EQ(CountWordStarts(one, true), at == 0 ? 0 : 1) << at;
        EXPECT_EQ(CountWordStarts(one.substr(0, at + 1), false), 1) << at;
    }
}

}  // namespace
}  // namespace tarnwick
