// Cookie files as libcurl and browsers' exporters write them, and the Cookie header each URL
// of the crawl's own origin gets from them.

#include "engine/http/cookie_file.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// The present moment for judging expiry. In the file below 1600000000 lies before it, so that
// cookie is dropped, while 1800000000 lies after it. An expiry of 0 marks a session cookie, which
// is kept.
constexpr std::time_t kNow = 1'700'000'000;

// For texts that must parse: a refusal fails the test with the reader's own reason, and an empty
// list is handed on so that the caller can continue.
std::vector<FileCookie> Read(std::string_view text) {
    std::string problem;
    auto cookies = ReadCookieText(text, kNow, problem);
    EXPECT_TRUE(cookies) << problem;
    return cookies.value_or(std::vector<FileCookie>{});
}

TEST(CookieFile, EachCookieGoesWhereItsDomainPathAndSecureFlagLetIt) {
    const std::vector<FileCookie> cookies = Read(
        "# Netscape HTTP Cookie File\n"
        "staging.example.com\tFALSE\t/\tFALSE\t0\tsession\tabc\r\n"
        "#HttpOnly_.example.com\tTRUE\t/\tFALSE\t1800000000\twide\t1\n"
        "staging.example.com\tFALSE\t/admin\tFALSE\t0\tadmin\t2\n"
        "staging.example.com\tFALSE\t/\tTRUE\t0\ttls\t3\n"
        "staging.example.com\tFALSE\t/\tFALSE\t1600000000\told\t4\n"
        "\n");
    ASSERT_EQ(cookies.size(), 4u);  // the expired one left out
    // Cookies given apart from the file come first in the header and go to every URL, even one
    // that no file cookie matches.
    const std::vector<std::string> given{"extra=x"};
    // The wide cookie reaches example.com and its subdomains but not notexample.com, so a bare
    // suffix match is not enough. Likewise /admin covers /admin/users but not /administrator. The
    // tls cookie needs https. The #HttpOnly_ line is a cookie although it starts like a comment.
    const std::pair<const char*, const char*> cases[] = {
        {"http://staging.example.com/", "extra=x; session=abc; wide=1"},
        {"http://staging.example.com/admin/users?x=1", "extra=x; session=abc; wide=1; admin=2"},
        {"http://staging.example.com/administrator", "extra=x; session=abc; wide=1"},
        {"https://staging.example.com/", "extra=x; session=abc; wide=1; tls=3"},
        {"http://www.staging.example.com/", "extra=x; wide=1"},
        {"http://example.com/", "extra=x; wide=1"},
        {"http://notexample.com/", "extra=x"},
    };
    for (const auto& [url, header] : cases)
        EXPECT_EQ(CookieHeaderFor(url, given, cookies), header) << url;
    EXPECT_EQ(CookieHeaderFor("http://staging.example.com/", {}, {}), "");
}

TEST(CookieFile, ALineThatIsNoCookieIsNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {"a\tFALSE\t/\tFALSE\t0\tname\n", "line 1 is not a cookie: not 7 fields apart by tabs"},
        {"# c\na\tFALSE\t/\tFALSE\tsoon\tn\tv\n",
         "line 2 is not a cookie: an expiry that is no number"},
        {"a\tFALSE\t/\tFALSE\t0\t\tv\n", "line 1 is not a cookie: a cookie without a name"},
        {"a\tFALSE\t/\tFALSE\t0\tn\tv\rHost: x\n", "line 1 is not a cookie: a control character"},
    };
    for (const auto& [text, why] : cases) {
        std::string problem;
        EXPECT_FALSE(ReadCookieText(text, kNow, problem)) << text;
        EXPECT_EQ(problem, why);
    }
}

}  // namespace
}  // namespace tarnwick
