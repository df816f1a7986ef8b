/*
 * Feeds small HTML texts to ReadHtmlFacts and checks the link texts, the resources and the head's
 * robots, canonical and refresh values. URLs come back as the page wrote them, with entities
 * decoded but not yet resolved against any base.
 */
#include "engine/html_facts.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(HtmlFacts, EachLinkHasItsText) {
    const HtmlFacts facts = ReadHtmlFacts(
        "<a href='a.html'>\n  Tide <b>&amp;</b>\tmaps </a>"
        "<a href='img.html'><img src='i.png' alt='Chart'></a>"
        "<map><area href='area.html' alt=' North  bay '></map><iframe src='f.html'></iframe>"
        "<a href='open.html'>never closed");
    // An area and an iframe count as links beside the anchors, and an anchor that is never closed
    // still gives its link.
    EXPECT_EQ(facts.links,
              (std::vector<std::string>{"a.html", "img.html", "area.html", "f.html", "open.html"}));
    // These run parallel to links, so a link without text, such as the iframe, still needs its
    // empty entry. Runs of blanks shrink to one space and the ends are trimmed; an image's alt
    // stands in for the anchor's text.
    EXPECT_EQ(facts.linkTexts,
              (std::vector<std::string>{"Tide & maps", "Chart", "North bay", "", "never closed"}));
}

TEST(HtmlFacts, ResourcesOfEveryKindInDocumentOrder) {
    const HtmlFacts facts = ReadHtmlFacts(
        "<html><head><link rel='Shortcut Icon' href='fav.ico'><link rel=STYLESHEET href=s.css>"
        "<link rel=alternate href=feed.xml><link rel=preload href=font.woff>"
        "<link rel=manifest href=app.json><script src=s.js></script></head><body>"
        "<img src='a.png' alt=' A  map ' srcset='a2.png 2x, a3.png 3x'>"
        "<picture><source srcset='p.webp'><img src=p.png></picture>"
        "<video src=v.mp4 poster=v.jpg><track src=t.vtt></video><audio src=a.ogg></audio>"
        "<object data=o.svg></object><embed src=e.swf>"
        "<input type=IMAGE src=go.png><input type=text src=no.png></body></html>");
    // The alternate feed and the text input are missing here on purpose: they name no resource of
    // the page. The rel and type values match in any letter case, as STYLESHEET and IMAGE show.
    std::vector<HtmlResource> expected;
    for (const char* url : {"fav.ico", "s.css", "font.woff", "app.json", "s.js"})
        expected.push_back({url, ""});
    // The alt text goes with the src and with each srcset candidate alike, its blanks tidied from
    // ' A  map ' to "A map".
    for (const char* url : {"a.png", "a2.png", "a3.png"}) expected.push_back({url, "A map"});
    for (const char* url :
         {"p.webp", "p.png", "v.mp4", "v.jpg", "t.vtt", "a.ogg", "o.svg", "e.swf", "go.png"})
        expected.push_back({url, ""});
    EXPECT_EQ(facts.resources, expected);
    EXPECT_TRUE(facts.links.empty());
}

TEST(HtmlFacts, RobotsCanonicalAndRefreshOfTheFirstTagThatHasThem) {
    const HtmlFacts facts = ReadHtmlFacts(
        "<head><meta name=ROBOTS content=' noindex,\n nofollow'><meta name=robots content=all>"
        "<link rel='alternate canonical' href='/Home?a=1&amp;b=2'><link rel=canonical href=x>"
        "<meta http-equiv=Refresh content='not a refresh'>"
        "<meta http-equiv=refresh content=\"0; URL='/next.html'\">"
        "<meta http-equiv=refresh content='0; url=/later.html'></head>");
    EXPECT_EQ(facts.robots, "noindex, nofollow");
    // The rel value is a list of words, so 'alternate canonical' counts, and it wins over the
    // later plain canonical.
    EXPECT_EQ(facts.canonical, "/Home?a=1&b=2");
    // The first refresh tag has no URL in its content, so it does not use up the place; the second
    // gives /next.html without its quotes, and the third comes too late.
    EXPECT_EQ(facts.refreshUrl, "/next.html");
    EXPECT_TRUE(facts.links.empty());
}

}  // namespace
}  // namespace tarnwick
