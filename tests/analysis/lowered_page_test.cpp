#include "analysis/lowered_page.h"

#include <gtest/gtest.h>

namespace tarnwick::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(LoweredPage, APreparedPageIsUsedOnlyForTheTextItWasMadeFrom) {
    const QString page = u"<HTML><Head><TITLE>Caf\u00C9</TITLE></Head><BODY>x</BODY>"_s;
    // A prepared page that says so when it is used.
    const std::any marked = PreparedPage{page, LoweredPage{u"marked"_s, 2}};
    const QString sameCharacters(page.constData(), page.size());  // another copy in memory
    struct Case {
        const char* what;
        QString text;
        std::any prepared;
        bool used;
    };
    const Case cases[] = {
        {"the text itself", page, marked, true},
        {"the same characters elsewhere", sameCharacters, marked, false},
        {"the text cut short", page.first(10), marked, false},
        {"nothing prepared", page, std::any(), false},
        {"something else prepared", page, std::any(page), false},
    };
    for (const Case& c : cases) {
        const LoweredPage lowered = PreparedOrLowered(c.text, c.prepared);
        const LoweredPage expected = c.used ? LoweredPage{u"marked"_s, 2} : LowerCasePage(c.text);
        EXPECT_EQ(lowered.text, expected.text) << c.what;
        EXPECT_EQ(lowered.bodyStart, expected.bodyStart) << c.what;
    }
}

TEST(LoweredPage, APreparedPageIsThePageLowered) {
    for (const QString& page : {u"<p>NO BODY</p>"_s, u"<head></head><BoDy>\u0130x"_s, QString()}) {
        const LoweredPage prepared = PreparedOrLowered(page, PreparePage(page));
        const LoweredPage now = LowerCasePage(page);
        EXPECT_EQ(prepared.text, now.text);
        EXPECT_EQ(prepared.bodyStart, now.bodyStart);
    }
}

}  // namespace
}  // namespace tarnwick::testing
