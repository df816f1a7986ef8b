// What the real engine reads as a page and what as a file, and that the window records exactly
// the pages the engine says have a body.

#include <gtest/gtest.h>

#include <QStringList>

#include "crawl/crawl_all.h"
#include "crawl/go_to.h"
#include "engine/crawl_facts.h"
#include "engine/spider/web_spider.h"
#include "settings/memory_settings_store.h"
#include "support/qt_printers.h"
#include "testsite/test_site.h"
#include "ui/main_screen.h"

namespace tarnwick::testing {
namespace {

// Runs the real engine against a test site whose home page links to five targets: a page with
// upper-case tags, a frameset, two files and an XHTML page.
TEST(PagesAndFiles, OnlyHtmlIsAPageAndEveryPageWithABodyInAnyCaseIsRecorded) {
    testsite::TestSite site{{}};
    site.SetPage("/",
                 "<html><head><title>Home</title></head><body><a href=upper.html>Upper</a>"
                 "<a href=frames.html>Frames</a><a href=plan.pdf>Plan</a>"
                 "<a href=diagram.svg>Diagram</a><a href=page.xhtml>X</a></body></html>");
    site.SetPage("/upper.html", "<HTML><HEAD><TITLE>Upper</TITLE></HEAD><BODY>Loud</BODY></HTML>");
    // Counts as a page but has no body, so it must appear among the page facts and stay out of
    // lstSpidered.
    site.SetPage("/frames.html", "<frameset><frame src=upper.html></frameset>");
    site.SetPage("/plan.pdf", "%PDF-1.4");
    // The link inside is a trap: if the drawing were read as a page, gone.html would be queued and
    // the count of crawled URLs would rise above six.
    site.SetPage("/diagram.svg",
                 "<svg xmlns='http://www.w3.org/2000/svg'><a href=gone.html/></svg>");
    site.SetRule("/diagram.svg", testsite::ParseRuleWords("type=image/svg+xml"));
    site.SetPage("/page.xhtml", "<html><body>x</body></html>");
    // Despite its different content type, this one has to be read as a page.
    site.SetRule("/page.xhtml", testsite::ParseRuleWords("type=application/xhtml+xml"));

    WebSpider spider;
    MemorySettingsStore store;
    MainScreen screen(spider, store);
    screen.txtStartUrl.setText(QString::fromStdString(site.domain()));
    ASSERT_EQ(GoTo(screen), EngineOutcome::Done);
    ASSERT_EQ(CrawlAll(screen), EngineOutcome::Done);
    const QString origin = QString::fromStdString(site.origin());
    const auto url = [&origin](const char* path) { return origin + QString::fromLatin1(path); };

    QStringList recorded;
    for (int32_t i = 0; i < screen.lstSpidered.count(); ++i)
        recorded.append(screen.lstSpidered.line(i));
    EXPECT_EQ(recorded, (QStringList{url("/"), url("/upper.html"), url("/page.xhtml")}));
    // The home page and its five targets make six, though only three are recorded; the frameset's
    // link to upper.html adds none, as that URL is already among them.
    EXPECT_EQ(spider.CrawledCount(), 6) << "the engine counts every URL it took from the queue";

    const CrawlFacts& facts = *spider.Facts();
    QStringList pages;
    for (int32_t i = 0; i < facts.PageFactCount(); ++i) {
        const PageFacts page = facts.PageFactAt(i);
        pages.append(page.url + (page.hasBody ? QString() : QStringLiteral(" without body")));
    }
    EXPECT_EQ(pages, (QStringList{url("/"), url("/upper.html"),
                                  url("/frames.html") + QStringLiteral(" without body"),
                                  url("/page.xhtml")}));

    QStringList files;
    for (int32_t i = 0; i < facts.LinkFactCount(); ++i) {
        const LinkFacts link = facts.LinkFactAt(i);
        // Link facts also cover other kinds, such as links to pages, which are left out here.
        if (link.kind != LinkKind::File) continue;
        // Stops the test before foundOn[0] is read below, which would be out of range for an empty
        // list.
        ASSERT_EQ(link.foundOn.size(), 1u);
        // Each entry reads as path, status, type, size, page it was found on and link text. The
        // size is the length of the content served: "%PDF-1.4" has 8 bytes.
        files.append(QStringLiteral("%1 %2 %3 %4 on %5 %6")
                         .arg(link.url.mid(origin.size()))
                         .arg(link.status)
                         .arg(link.contentType)
                         .arg(link.bytes)
                         .arg(link.foundOn[0].url.mid(origin.size()), link.foundOn[0].text));
    }
    EXPECT_EQ(files,
              (QStringList{QStringLiteral("/plan.pdf 200 application/pdf 8 on / Plan"),
                           QStringLiteral("/diagram.svg 200 image/svg+xml 65 on / Diagram")}));
}

}  // namespace
}  // namespace tarnwick::testing
