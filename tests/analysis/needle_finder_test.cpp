#include "analysis/needle_finder.h"

#include <gtest/gtest.h>

#include <random>

#include "support/qt_printers.h"

namespace tarnwick {
namespace {

using namespace Qt::Literals::StringLiterals;

std::vector<bool> OneByOne(QStringView text, const QStringList& needles) {
    std::vector<bool> found;
    for (const QString& needle : needles) found.push_back(text.contains(needle));
    return found;
}

TEST(NeedleFinder, FindsEveryNeedleThatOccurs) {
    struct Case {
        QString text;
        QStringList needles;
        std::vector<bool> found;
    };
    const Case cases[] = {
        {u"ushers"_s, {u"he"_s, u"she"_s, u"his"_s, u"hers"_s}, {true, true, false, true}},
        {u"abcd"_s, {u"bcd"_s, u"abce"_s, u"c"_s, u""_s}, {true, false, true, true}},
        {QString(), {u""_s, u"a"_s}, {true, false}},
        {u"aaab"_s, {u"aab"_s, u"aaaa"_s, u"aab"_s}, {true, false, true}},  // twice, the same
        {u"x\U0001D400y"_s, {u"\U0001D400"_s, u"\U0001D401"_s}, {true, false}},
        {u"tide"_s, {u"Tide"_s}, {false}},  // exact: lower-case both sides first
        // Enough needles for the automaton: one inside another, at the text's ends, repeated.
        {u"she sells sea shells"_s,
         {u"he"_s, u"she"_s, u"hers"_s, u"sells"_s, u"ells"_s, u"s"_s, u"sea"_s, u"seas"_s,
          u"shells"_s, u"hells"_s, u"she sells sea shells"_s, u"x"_s, u""_s, u"he"_s, u"lls "_s},
         {true, true, false, true, true, true, true, false, true, true, true, false, true, true,
          true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OccurIn(c.text, c.needles), c.found) << c.text.toStdString();
}

// Small alphabets give every overlap and failure link a chance; the answer is that of one
// search for each needle, for a few needles and for many.
TEST(NeedleFinder, AgreesWithOneSearchPerNeedle) {
    std::mt19937 random(15);
    for (int round = 0; round < 300; ++round) {
        const int letters = 2 + round % 3;
        const auto word = [&](int longest) {
            QString text;
            const int length = std::uniform_int_distribution<int>(0, longest)(random);
            for (int i = 0; i < length; ++i)
                text += QChar(u'a' + std::uniform_int_distribution<int>(0, letters - 1)(random));
            return text;
        };
        const QString text = word(60);
        QStringList needles;
        for (int k = 0; k < 1 + round % 40; ++k) needles.append(word(7));
        ASSERT_EQ(OccurIn(text, needles), OneByOne(text, needles))
            << text.toStdString() << " / " << needles.join(u',').toStdString();
    }
}

}  // namespace
}  // namespace tarnwick
