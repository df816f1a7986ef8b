/*
 * Checks UrlPattern in its two ways of matching, each with its own table of pattern, URL and
 * verdict. By default the pattern has to cover the whole URL; with Against::FileExtension it is
 * held only against the extension at the end of the path. Both ways ignore case. A last test asks
 * AnyMatches about a list of patterns, where one hit is enough.
 */
#include "engine/url/url_pattern.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// Shared by both suites. The url is simply the text to match, so it may be empty or no URL at all,
// as "aXbYc" is.
struct PatternCase {
    const char* pattern;
    const char* url;
    bool matches;
};

class UrlPatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(UrlPatternTest, MatchesTheWholeUrlWithoutCase) {
    EXPECT_EQ(UrlPattern(QString::fromUtf8(GetParam().pattern)).Matches(GetParam().url),
              GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UrlPatternTest,
    ::testing::Values(PatternCase{"*.zip", "http://h/a.ZIP", true},
                      PatternCase{"*.zip", "http://h/a.zip?x=1", false},
                      PatternCase{"*.ac*", "http://h/x.acme/", true},
                      PatternCase{"*.ac*", "http://h/x/acme", false},
                      PatternCase{"http://h/*", "http://h/", true},
                      PatternCase{"http://h/", "http://h/x", false},
                      PatternCase{"HTTP://H/*", "http://h/x", true},
                      PatternCase{"*private*", "http://h/Private/x", true},
                      PatternCase{"a*b*c", "aXbYc", true}, PatternCase{"a*b*c", "aXbYcZ", false},
                      PatternCase{"a*b*c", "abbbbc", true}, PatternCase{"*", "", true},
                      PatternCase{"**x**", "x", true}, PatternCase{"?", "a", false},
                      PatternCase{"*?q=*", "http://h/p?q=1", true}));

class FileTypePatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(FileTypePatternTest, MatchesTheExtensionOfThePathOnly) {
    const UrlPattern pattern(QString::fromUtf8(GetParam().pattern),
                             UrlPattern::Against::FileExtension);
    EXPECT_EQ(pattern.Matches(GetParam().url), GetParam().matches) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileTypePatternTest,
    ::testing::Values(PatternCase{"*.zip", "http://h/a.zip", true},
                      PatternCase{"*.zip", "http://h/a.ZIP?x=1#y", true},
                      PatternCase{"*.zip", "http://h/a.zip/", false},
                      PatternCase{"*.zip", "http://h.zip/", false},
                      PatternCase{"*.ac*", "http://h/x.ace", true},
                      PatternCase{"*.ac*", "http://h/x.accdb", true},
                      PatternCase{"*.ac*", "http://h/x.AC3", true},
                      PatternCase{"*.ac*", "http://www.acme.test/", false},
                      PatternCase{"*.ac*", "http://www.cam.ac.uk/index.html", false},
                      PatternCase{"*.ac*", "http://h/Desktop.Action.html", false},
                      PatternCase{"*.ac*", "http://h/sect.acknowledgments.html", false},
                      PatternCase{"*.ac*", "http://h/x.acme/page", false},
                      PatternCase{"*.ac*", "http://h/readme?f=a.ace", false},
                      PatternCase{"*.ac*", "http://h/noextension", false}));

TEST(UrlPattern, AnyOfSeveral) {
    const std::vector<UrlPattern> patterns{UrlPattern(QStringLiteral("*.pdf")),
                                           UrlPattern(QStringLiteral("*/tmp/*"))};
    EXPECT_TRUE(AnyMatches(patterns, "http://h/tmp/x.html"));
    EXPECT_TRUE(AnyMatches(patterns, "http://h/a.pdf"));
    EXPECT_FALSE(AnyMatches(patterns, "http://h/a.html"));
    // An empty list matches nothing, so a caller without patterns needs no check of its own.
    EXPECT_FALSE(AnyMatches({}, "http://h/a.html"));
}

}  // namespace
}  // namespace tarnwick
