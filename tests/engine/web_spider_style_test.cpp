// The resources that a page's CSS names, in its style elements and style attributes, checked
// with the page's other resources against the test site.

#include <gtest/gtest.h>

#include "link_checks_run.h"

namespace tarnwick::testing {
namespace {

using testsite::TestSite;

TEST(StyleResources, ABrokenImageOfAPagesCssNamesThePage) {
    TestSite site{{}};
    site.SetPage("/", "<html><body><a href='docs/guide.html'>Guide</a></body></html>");
    // The base element moves relative addresses to /theme/, for the style element and the style
    // attribute alike: back.png becomes /theme/back.png, and ../icons/missing.png becomes
    // /icons/missing.png. The address inside the CSS comment and the bare fragment #glow name
    // nothing to fetch.
    site.SetPage("/docs/guide.html",
                 "<html><head><base href='/theme/'><style>\n"
                 "@import 'print.css' print;\n"
                 "body { background: url( \"back.png\" ) }\n"
                 "/* .old { background: url(old.png) } */\n"
                 ".mark { filter: url(#glow) }\n"
                 "</style></head><body>"
                 "<div style=\"background-image: url('../icons/missing.png')\">Guide</div>"
                 "</body></html>");
    site.SetPage("/theme/print.css", "p { color: black }");
    EngineSettings settings = QuickSettings();
    settings.checkResources = true;
    WebSpider spider(settings);
    GoTo(spider, site.domain());
    EXPECT_EQ(Pages(CrawlAll(spider, site)), (std::vector<std::string>{"/", "/docs/guide.html"}));
    // Each entry ends with the page and the place that named the resource, the style element or
    // the attribute. The print style sheet exists, and so is listed with 200 beside the two broken
    // images.
    EXPECT_EQ(FactsOf(spider, LinkKind::Resource, site.origin()),
              (std::vector<std::string>{
                  "/theme/print.css 200 <- /docs/guide.html: <style>",
                  "/theme/back.png 404 404 Not Found <- /docs/guide.html: <style>",
                  "/icons/missing.png 404 404 Not Found <- /docs/guide.html: style attribute"}));
    // Had the commented-out address been read, it would have been asked for under the base's
    // folder.
    EXPECT_EQ(site.RequestCount("/theme/old.png"), 0);
}

}  // namespace
}  // namespace tarnwick::testing
