/*
 * Pins the text helpers down with tables of inputs and expected results. Positions in a text count
 * from 1, and 0 stands for "not found", so an index taken from QString is off by one here.
 * Lower-casing is held to one rule throughout: the result has as many UTF-16 units as the input,
 * even where Unicode's own lower case is longer. It is tested on picked texts first, then on all
 * characters at once.
 */
#include "common/text_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarnwick {
namespace {

// Both `start` and `expected` count from 1.
struct FindCase {
    const char16_t* haystack;
    const char16_t* needle;
    int start;
    int expected;
};

// An empty needle is found right at the start position, up to one past the last character: in
// "abc" a start of 4 gives 4, but 5 gives 0. A start of 0 searches from the beginning, like 1.
TEST(TextRules, FindCountsFromOneAndGivesZeroWhenAbsent) {
    const FindCase cases[] = {
        {u"abcabc", u"b", 1, 2},  {u"abcabc", u"b", 3, 5}, {u"abcabc", u"x", 1, 0},
        {u"abc", u"", 1, 1},      {u"abc", u"", 4, 4},     {u"abc", u"", 5, 0},
        {u"", u"", 1, 1},         {u"", u"a", 1, 0},       {u"abc", u"c", 0, 3},
        {u"Tide", u"tide", 1, 0},  // exact unless lower-cased on purpose
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(Find(QString::fromUtf16(c.haystack), QString::fromUtf16(c.needle), c.start),
                  c.expected)
            << QString::fromUtf16(c.haystack).toStdString() << " / "
            << QString::fromUtf16(c.needle).toStdString() << " from " << c.start;
    }
}

TEST(TextRules, FindLastBeforeNeedsTheWholeMatchBeforeThePosition) {
    // The second "<meta" fills positions 9 to 13, and 18 is the "k" of "key".
    const QString text = QStringLiteral("<meta a><meta b>\"key\"");
    EXPECT_EQ(FindLastBefore(text, QStringLiteral("<meta"), 18), 9);
    EXPECT_EQ(FindLastBefore(text, QStringLiteral("<meta"), 13), 1);  // "<meta" at 9 ends at 13
    EXPECT_EQ(FindLastBefore(text, QStringLiteral("<meta"), 14), 9);
    // The first "<meta" fills positions 1 to 5, so it still touches position 5 and does not count.
    EXPECT_EQ(FindLastBefore(text, QStringLiteral("<meta"), 5), 0);
    EXPECT_EQ(FindLastBefore(text, QStringLiteral("<meta"), 1), 0);
}

TEST(TextRules, LowerCaseFollowsUnicodeAndKeepsTheLength) {
    struct Case {
        const char16_t* text;
        const char16_t* lowered;
    };
    // The first row has the ASCII neighbours of both letter ranges, which must not change. A
    // capital sigma at the end of a word becomes the ordinary small sigma, not the final form, as
    // the mapping looks at one character at a time.
    const Case cases[] = {
        {u"AZaz@[`{", u"azaz@[`{"},
        {u"\u0130stanbul", u"istanbul"},  // "i" and a combining dot: the first unit only
        {u"\u00C9T\u00C9 \u1E9E \u03A3\u039F\u03A3", u"\u00E9t\u00E9 \u00DF \u03C3\u03BF\u03C3"},
        {u"\u0414\u041E\u041C \u0130\u0131I", u"\u0434\u043E\u043C i\u0131i"},
        {u"\U00010400\U000104B0\U0001E900", u"\U00010428\U000104D8\U0001E922"},  // pairs
        {u"\U0001D400", u"\U0001D400"},  // a mathematical capital has no lower case
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(LowerCase(text), QString::fromUtf16(c.lowered)) << text.toStdString();
    }
    // Lone surrogates stay as they are, also at the ends of a 32-unit block.
    QString lone = QString(31, u'A') + QChar(0xD801) + u'B' + QChar(0xDC00);
    // The high surrogate is unit 31, the last of the first 32. The "B" after it is no second half,
    // so it must still be lowered, and the low surrogate ends the text.
    EXPECT_EQ(LowerCase(lone), QString(31, u'a') + QChar(0xD801) + u'b' + QChar(0xDC00));
}

TEST(TextRules, LowerCaseOfEveryCharacterIsTheFirstUnitsOfItsUnicodeLowerCase) {
    // All characters in one text: blocks of ASCII and others, pairs cut by a block's end.
    QString text;
    QString expected;
    for (char32_t code = 1; code < 0x110000; ++code) {
        // Surrogate code points are not characters by themselves.
        if (code >= 0xD800 && code < 0xE000) continue;
        const QString character = QString::fromUcs4(&code, 1);
        text += character;
        // Cutting to the character's own length keeps text and expectation aligned unit by unit:
        // U+0130 has a two-unit lower case, of which only the "i" is kept.
        expected += character.toLower().left(character.size());
    }
    const QString lowered = LowerCase(text);
    // This has to hold before the comparison below, because std::mismatch gets no end for
    // `expected` and would run past it if `lowered` were longer.
    ASSERT_EQ(lowered.size(), text.size());
    const auto [at, _] = std::mismatch(lowered.begin(), lowered.end(), expected.begin());
    EXPECT_EQ(at, lowered.end()) << "first difference at U+" << std::hex
                                 << int{text.at(at - lowered.begin()).unicode()};
}

TEST(TextRules, TrimRemovesBlanksOnly) {
    EXPECT_EQ(TrimBlanks(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    // A tab is no blank: only the space after it goes.
    EXPECT_EQ(TrimBlanks(QStringLiteral("\ta\t ")), QStringLiteral("\ta\t"));
    EXPECT_EQ(TrimBlanks(QStringLiteral("   ")), QString());
}

TEST(TextRules, CutsAreShortenedAtTheEnd) {
    const QString text = QStringLiteral("abcdef");
    // The start counts from 1 and the third argument is a length. A start past the end gives an
    // empty text.
    EXPECT_EQ(Cut(text, 2, 3), QStringLiteral("bcd"));
    EXPECT_EQ(Cut(text, 5, 10), QStringLiteral("ef"));
    EXPECT_EQ(Cut(text, 7, 1), QString());
    EXPECT_EQ(CutFrom(text, 6), QStringLiteral("f"));
    EXPECT_EQ(CutFrom(text, 7), QString());
    EXPECT_EQ(FirstChars(QStringLiteral("ab"), 3), QStringLiteral("ab"));
}

// `value` is what the leading part reads as, and `whole` tells whether the entire text is a
// number. Both are needed since 0 alone is ambiguous: "00" and "abc" both give 0, but only "00" is
// a number. Blanks around a number are allowed, a tab is not, and "1e" gives 1 without being
// whole.
struct NumberCase {
    const char16_t* text;
    double value;
    bool whole;
};

TEST(TextRules, NumberAtTheStartOfABox) {
    const NumberCase cases[] = {
        {u"100", 100, true},   {u"  7", 7, true},    {u"-3", -3, true}, {u"+2.5", 2.5, true},
        {u"12abc", 12, false}, {u"abc", 0, false},   {u"", 0, false},   {u"00", 0, true},
        {u".5", 0.5, true},    {u"1e3", 1000, true}, {u"1e", 1, false}, {u"-", 0, false},
        {u" 4 ", 4, true},     {u"\t4", 0, false},
    };
    for (const NumberCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_DOUBLE_EQ(LeadingNumber(text), c.value) << text.toStdString();
        EXPECT_EQ(ReadsAsNumber(text), c.whole) << text.toStdString();
    }
}

TEST(TextRules, IndexesRoundHalfToEven) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-0.5), 0);
    EXPECT_EQ(RoundHalfEven(1.4), 1);
}

// No exponent appears at either end of the scale, negative zero loses its sign, and the binary
// noise of 0.1 + 0.2 is rounded away to "0.3".
TEST(TextRules, NumbersArePlainDecimal) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-1, "-1"},
        {0.5, "0.5"},
        {-0.5, "-0.5"},
        {3.5, "3.5"},
        {1.1 + 1, "2.1"},
        {0.1 + 0.2, "0.3"},
        {1e12, "1000000000000"},
        {4294967297, "4294967297"},
        {1e20, "100000000000000000000"},
        {-1e-5, "-0.00001"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), QString::fromLatin1(c.text));
}

// The run takes in the blanks and tabs around the break. At the edges of the text it becomes a
// blank too and is not trimmed, so "\r\n0.5\n" gives " 0.5 ".
TEST(TextRules, OnOneLineMakesEachRunWithALineBreakOneBlank) {
    const struct {
        const char16_t* text;
        const char16_t* line;
    } cases[] = {
        {u"0.5", u"0.5"},         {u" 0.5  x\t", u" 0.5  x\t"},  // blanks and tabs alone stay
        {u"a\r\nb", u"a b"},      {u"a \r\n\t b", u"a b"},
        {u"\r\n0.5\n", u" 0.5 "}, {u"a\vb\fc\u0085d\u2028e\u2029f", u"a b c d e f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OnOneLine(QString::fromUtf16(c.text)), QString::fromUtf16(c.line));
}

// The order matters because line breaks are control characters themselves: dropped first, they
// would leave "one\r\ntwo" as "onetwo". Only the escape character of a terminal sequence goes, and
// its printable rest stays.
TEST(TextRules, PlainLineDropsEveryControlButTabAfterJoiningTheLines) {
    const struct {
        const char16_t* text;
        const char16_t* line;
    } cases[] = {
        {u"plain \t text", u"plain \t text"},
        {u"\x1b]0;title\a", u"]0;title"},                    // a terminal's title sequence
        {u"\x1b[2Jcleared", u"[2Jcleared"},                  // and its clear
        {u"a\x01\x1f\x7f\u0080\u009f\u00a0b", u"a\u00a0b"},  // C0, DEL, C1 go; U+00A0 stays
        {u"one\r\ntwo\u0085three", u"one two three"},        // a break is a blank, not dropped
        {u"\x1b\r\n\x1b", u" "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlainLine(QString::fromUtf16(c.text)), QString::fromUtf16(c.line));
}

}  // namespace
}  // namespace tarnwick
