/*
 * Pins the exact version text, which must be changed here with the version, and the form of a time
 * stamp.
 */
#include "common/version.h"

#include <gtest/gtest.h>

#include "common/stamp_text.h"

namespace tarnwick {
namespace {

TEST(Version, ReadsMajorMinorAndBuild) { EXPECT_EQ(VersionText(), QStringLiteral("1.3 build:11")); }

TEST(Stamp, LocalTimeToTheMinute) {
    // The 59 seconds are cut off, not rounded up to 01:23.
    const QDateTime when(QDate(2009, 12, 6), QTime(1, 22, 59), Qt::LocalTime);
    EXPECT_EQ(StampText(when), QStringLiteral("2009-12-06T01:22"));
    const QDateTime evening(QDate(2024, 3, 9), QTime(23, 5), Qt::LocalTime);
    EXPECT_EQ(StampText(evening), QStringLiteral("2024-03-09T23:05"));
}

}  // namespace
}  // namespace tarnwick
