#include "common/text_rules.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

struct FindCase {
    const char16_t* haystack;
    const char16_t* needle;
    int start;
    int expected;
};

TEST(TextRules, FindCountsFromOneAndGivesZeroWhenAbsent) {
    const FindCase cases[] = {
        {u"abcabc", u"b", 1, 2},   {u"abcabc", u"b", 3, 5},  {u"abcabc", u"x", 1, 0},
        {u"abc", u"", 1, 1},       {u"abc", u"", 4, 4},      {u"abc", u"", 5, 0},
        {u"", u"", 1, 1},          {u"", u"a", 1, 0},        {u"abc", u"c", 0, 3},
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
    const QString text = QStringLiteral("<meta a><meta b>\"key\"");
    EXPECT_EQ(FindLastBefore(text, QStringLiteral("<meta"), 18), 9);
    EXPECT_EQ(FindLastBefore(text, QStringLiteral("<meta"), 13), 1);  // "<meta" at 9 ends at 13
    EXPECT_EQ(FindLastBefore(text, QStringLiteral("<meta"), 14), 9);
    EXPECT_EQ(FindLastBefore(text, QStringLiteral("<meta"), 5), 0);
    EXPECT_EQ(FindLastBefore(text, QStringLiteral("<meta"), 1), 0);
}

TEST(TextRules, LowerCaseKeepsTheLength) {
    const QString text = QStringLiteral("AbC \u0130X");  // capital I with dot grows in toLower()
    const QString lowered = LowerCase(text);
    EXPECT_EQ(lowered.size(), text.size());
    EXPECT_EQ(lowered.left(4), QStringLiteral("abc "));
}

TEST(TextRules, LowerCaseMapsEachCharacterOnItsOwn) {
    // Every character of the first planes' Latin, Greek and Cyrillic blocks, the edges of the
    // ASCII letters among them, and a surrogate pair, each lowered as the character alone.
    QString text;
    for (char16_t c = 1; c < 0x530; ++c) text.append(QChar(c));
    text += QStringLiteral("𝐀 @[`{ K");
    const QString lowered = LowerCase(text);
    ASSERT_EQ(lowered.size(), text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        EXPECT_EQ(lowered.at(i), text.at(i).toLower()) << i;
    EXPECT_EQ(LowerCase(QStringLiteral("AZaz@[")), QStringLiteral("azaz@["));
}

TEST(TextRules, TrimRemovesBlanksOnly) {
    EXPECT_EQ(TrimBlanks(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(TrimBlanks(QStringLiteral("\ta\t ")), QStringLiteral("\ta\t"));
    EXPECT_EQ(TrimBlanks(QStringLiteral("   ")), QString());
}

TEST(TextRules, CutsAreShortenedAtTheEnd) {
    const QString text = QStringLiteral("abcdef");
    EXPECT_EQ(Cut(text, 2, 3), QStringLiteral("bcd"));
    EXPECT_EQ(Cut(text, 5, 10), QStringLiteral("ef"));
    EXPECT_EQ(Cut(text, 7, 1), QString());
    EXPECT_EQ(CutFrom(text, 6), QStringLiteral("f"));
    EXPECT_EQ(CutFrom(text, 7), QString());
    EXPECT_EQ(FirstChars(QStringLiteral("ab"), 3), QStringLiteral("ab"));
}

struct NumberCase {
    const char16_t* text;
    double value;
    bool whole;
};

TEST(TextRules, NumberAtTheStartOfABox) {
    const NumberCase cases[] = {
        {u"100", 100, true},   {u"  7", 7, true},      {u"-3", -3, true},   {u"+2.5", 2.5, true},
        {u"12abc", 12, false}, {u"abc", 0, false},     {u"", 0, false},     {u"00", 0, true},
        {u".5", 0.5, true},    {u"1e3", 1000, true},   {u"1e", 1, false},   {u"-", 0, false},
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

}  // namespace
}  // namespace tarnwick
