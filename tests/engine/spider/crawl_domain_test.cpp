#include "engine/spider/crawl_domain.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

CrawlDomain DomainOf(const char* typed) {
    QString problem;
    const auto domain = CrawlDomain::Read(QString::fromUtf8(typed), problem);
    EXPECT_TRUE(domain) << problem.toStdString();
    return *domain;
}

bool Holds(const char* domain, const char* url) {
    const auto parsed = ParseWebUrl(url);
    EXPECT_TRUE(parsed) << url;
    return DomainOf(domain).Contains(*parsed);
}

TEST(CrawlDomain, HostMatchesWithoutCaseOrLeadingWww) {
    EXPECT_TRUE(Holds("www.Example.com", "http://example.com/"));
    EXPECT_TRUE(Holds("example.com", "https://WWW.example.com/x"));
    EXPECT_TRUE(Holds("example.com", "http://example.com:8080/"));
    EXPECT_FALSE(Holds("example.com", "http://sub.example.com/"));
    EXPECT_FALSE(Holds("example.com", "http://example.com.evil.org/"));
    EXPECT_FALSE(Holds("example.com", "http://wwwexample.com/"));
    EXPECT_FALSE(Holds("www.example.com", "http://www.www.example.com/"));
}

TEST(CrawlDomain, ANamedPortMustMatch) {
    EXPECT_TRUE(Holds("127.0.0.1:8080", "http://127.0.0.1:8080/a"));
    EXPECT_TRUE(Holds("127.0.0.1:8080", "https://127.0.0.1:8080/a"));
    EXPECT_FALSE(Holds("127.0.0.1:8080", "http://127.0.0.1/a"));
    EXPECT_TRUE(Holds("example.com:80", "http://example.com/"));
    EXPECT_FALSE(Holds("example.com:80", "https://example.com/"));
}

struct BadDomain {
    const char* typed;
    const char* says;             // a part of the sentence that names the fault
    const char* shown = nullptr;  // what the sentence quotes, when not `typed`
};

class BadDomainTest : public ::testing::TestWithParam<BadDomain> {};

TEST_P(BadDomainTest, IsRefusedWithASentence) {
    QString problem;
    const QString typed = QString::fromUtf8(GetParam().typed);
    EXPECT_FALSE(CrawlDomain::Read(typed, problem));
    EXPECT_TRUE(problem.contains(QString::fromUtf8(GetParam().says))) << problem.toStdString();
    EXPECT_TRUE(problem.endsWith(u'.'));
    if (!typed.isEmpty()) {
        const QString shown = GetParam().shown ? QString::fromUtf8(GetParam().shown) : typed;
        EXPECT_TRUE(problem.contains(u'"' + shown + u'"')) << problem.toStdString();
    }
    // A password typed with the host is never repeated.
    EXPECT_FALSE(problem.contains(QStringLiteral("s3cret"))) << problem.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadDomainTest,
    ::testing::Values(
        BadDomain{"", "No domain is set"}, BadDomain{"http://example.com", "without \"http://\""},
        BadDomain{"https:example.com", "without \"http://\""},
        BadDomain{"example.com/shop", "holds a path"}, BadDomain{"example.com?x=1", "holds a path"},
        BadDomain{" example.com", "holds blanks"}, BadDomain{"exa mple.com", "holds blanks"},
        BadDomain{"me@example.com", "user name", "\u2026@example.com"},
        BadDomain{"example.com:http", "port"}, BadDomain{"example.com:0", "port"},
        BadDomain{"example.com:70000", "port"}, BadDomain{"example.com:", "port"},
        BadDomain{"exa<mple>.com", "not a host name"},
        BadDomain{"me:s3cret@example.com", "user name", "\u2026@example.com"},
        BadDomain{"me:s3cret@example.com/shop", "holds a path", "\u2026@example.com/shop"},
        BadDomain{"http://me:s3cret@example.com/", "without \"http://\"",
                  "http://\u2026@example.com/"},
        BadDomain{"example.com/a@b", "holds a path"}));

}  // namespace
}  // namespace tarnwick
