/*
 * Builds two fixed pages in memory from literals and loop counters, with no random draw.
 * MakeLargePage gives Head a thirty-second of the wanted length and Body whatever Head's result
 * leaves, and keeps the two apart for stages that take a page already split. TypicalSitePage
 * counts UTF-8 bytes instead, and takes its links in turn from SiteLinks, which the link benchmark
 * reads too.
 */
#include "micro/page_fixture.h"

#include <array>
#include <string>

namespace tarnwick::bench {

namespace {

// "lantern" must stay, as SearchWord looks for it, and "gazebo" must stay out, as it is the
// keyword that the body lacks.
constexpr std::array<const char16_t*, 16> Words = {
    u"garden", u"harbour", u"lantern", u"meadow", u"orchard", u"pebble", u"quarry", u"river",
    u"saddle", u"timber",  u"valley",  u"willow", u"anchor",  u"beacon", u"canyon", u"delta"};

// The length covers the tags before the script too; the closing tags come on top of it.
QString Head(int scriptCharacters) {
    QString head = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>A large page</title>\n"
        "<meta name=\"keywords\" content=\"garden, harbour, lantern, meadow, gazebo\">\n"
        "<meta name=\"description\" content=\"A page of a megabyte for the stage benchmarks\">\n"
        "<meta name=\"SMFreq\" content=\"weekly\">\n"
        "<META NAME=\"SMMod\" CONTENT=\"2024-03-05\">\n"
        "<meta name=\"robots\" content=\"index,follow\">\n<script>\n");
    const QString line = QStringLiteral("  window.counter = (window.counter || 0) + 1;\n");
    while (head.size() < scriptCharacters) head += line;
    // The priority comes last, so the meta reader scans the whole head for it.
    head += QStringLiteral("</script>\n<meta name=\"SMPriority\" value=\"0.8\">\n</head>\n");
    return head;
}

QString Body(int characters) {
    QString body = QStringLiteral("<body>\n<h1>A large page</h1>\n");
    // A paragraph is under 500 characters, so the spare 512 hold the last one's overshoot and the
    // closing tags without a reallocation.
    body.reserve(characters + 512);
    for (int paragraph = 0; body.size() < characters; ++paragraph) {
        body += QStringLiteral("<p class=\"text\">");
        for (int word = 0; word < 60; ++word) {
            // A step of 3 shares no factor with the 16 words, so any 16 in a row are all
            // different; paragraph 0 starts garden, meadow, quarry.
            body += QString::fromUtf16(Words[(paragraph * 7 + word * 3) % Words.size()]);
            body += word % 13 == 12 ? u'\t' : u' ';
        }
        body += QStringLiteral("<a href=\"/sec-%1/page-%2.html\">read on</a>.</p>\n")
                    .arg(paragraph % 40, 3, 10, QChar(u'0'))
                    .arg(paragraph, 6, 10, QChar(u'0'));
    }
    body += QStringLiteral("</body>\n</html>\n");
    return body;
}

}  // namespace

LargePage MakeLargePage(int characters) {
    LargePage page;
    page.url = QStringLiteral("http://127.0.0.1/large.html");
    // These three repeat by hand what Head writes into its tags, so change both together.
    page.title = QStringLiteral("A large page");
    page.keywords = QStringLiteral("garden, harbour, lantern, meadow, gazebo");
    page.description = QStringLiteral("A page of a megabyte for the stage benchmarks");
    page.head = Head(characters / 32);
    page.body = Body(characters - static_cast<int>(page.head.size()));
    return page;
}

// The order matters: BM_ResolveLink takes the second entry as the one outbound link.
const char* const SiteLinks[] = {
    "http://127.0.0.1:8080/",      "https://www.partner-02.example/marble.html",
    "../sec-002/page-001167.html", "http://127.0.0.1:8080/sec-000/page-000020.html",
    "/sec-003/page-001989.html",   "page-000012.html",
    "./page-000013.html",          "../sec-001/page-000987.html#part-9",
    "/sec-000/./page-000016.html", "files/report-0003.pdf",
};

std::string TypicalSitePage() {
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Page 1: Zinnia River Crawler</title>\n"
        "<meta name=\"keywords\" content=\"cedar, crawler, caf\xC3\xA9\">\n"
        "<meta name=\"description\" content=\"A page of the benchmark's site.\">\n"
        "<meta name=\"SMPriority\" content=\"0.9\">\n</head>\n<body>\n<h1>Page 1</h1>\n<ul>\n";
    for (int i = 0; i < 20; ++i)
        page += std::string("<li><a href=\"") + SiteLinks[i % 10] + "\">link " + std::to_string(i) +
                "</a></li>\n";
    page += "</ul>\n";
    // The literals are split after the escapes because a hex escape takes in every hex digit that
    // follows, here the "ade" and "be" of the words.
    while (page.size() < 11000)
        page +=
            "<p>Orchard fa\xC3\xA7"
            "ade jasper \xC3\xBC"
            "ber grove velvet valley tansy yarrow "
            "zephyr crawler garden meadow nettle umber oyster maple hazel grove fern.</p>\n";
    return page + "</body>\n</html>\n";
}

}  // namespace tarnwick::bench
