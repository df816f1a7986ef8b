#include "common/body_start.h"

#include <gtest/gtest.h>

#include <QString>

namespace tarnwick {
namespace {

struct BodyStartCase {
    const char16_t* page;
    int expected;
};

TEST(BodyStart, IsTheFirstBodyTagInAnyLetterCase) {
    const BodyStartCase cases[] = {
        {u"<head></head><body>x", 14},
        {u"<HEAD></HEAD><BODY>x", 14},
        {u"<head></head><Body class=a>", 14},
        {u"<bOdY", 1},
        {u"<frameset><frame src=a.html></frameset>", 0},
        {u"", 0},
        {u"<bod", 0},                           // cut off at the end
        {u"< body><body>", 8},                  // a blank after "<" is no tag
        {u"<!-- <BODY --><body>", 6},           // a comment is not skipped
        {u"<bodyx>", 1},                        // nor a longer name
        {u"<\u0142ody><b\u014fdy><body>", 13},  // no letter but ASCII ones
        {u"<<body", 2},
    };
    for (const BodyStartCase& c : cases)
        EXPECT_EQ(BodyStart(c.page), c.expected) << QString::fromUtf16(c.page).toStdString();
}

}  // namespace
}  // namespace tarnwick
