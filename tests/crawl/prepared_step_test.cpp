#include "crawl/prepared_step.h"

#include "crawl/crawl_one_page.h"
#include "crawl_fixture.h"

namespace tarnwick::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

// The scripted engine handing out beside each page what the preparer made of it, as the real
// engine's workers do.
class PreparingSpider : public FakeSpider {
public:
    void PreparePages(PagePreparer preparer) override { preparer_ = std::move(preparer); }
    QString CrawlNextPage() override {
        const QString text = FakeSpider::CrawlNextPage();
        prepared_ = preparer_ ? preparer_(text, PageKeywords()) : std::any();
        return text;
    }
    std::any PreparedPage() override { return prepared_; }

private:
    PagePreparer preparer_;
    std::any prepared_;
};

const QString Address = u"http://www.example.com/tides.html"_s;

QStringList Lines(const ListBox& list) {
    QStringList lines;
    for (int32_t i = 0; i < list.count(); ++i) lines.append(list.line(i));
    return lines;
}

struct AfterStep {
    QStringList window;
    QStringList sitemap;
};

// The window after one page step on `html`, with the page prepared by `preparer` or not at all.
AfterStep AfterOneStep(const QString& html, const Spider::PagePreparer& preparer) {
    PreparingSpider spider;
    MemorySettingsStore settings;
    MainScreen screen(spider, settings);
    spider.pages[Address].html = html;
    spider.queue.append(Address);
    spider.PreparePages(preparer);
    CrawlOnePage(screen);
    return {WindowState(screen), Lines(screen.lstMapXml)};
}

TEST(PreparedStep, TheWorkersSitemapFragmentIsTheOneTheStepMakes) {
    struct Case {
        QString html;
        QString fragment;  // the one line of lstMapXml; none when the step ends before it
        bool recorded = true;
    };
    const Case cases[] = {
        {u"<html><head><title>Tides</title></head><body>x"_s, QString()},
        {uR"(<HEAD><META NAME="smfreq" VALUE="Weekly"><meta name="SMMod" content="2009-12-06">)"
         uR"(</HEAD><BODY>x)"_s,
         u"<changefreq>Weekly</changefreq><lastmod>2009-12-06</lastmod>"_s},
        // Only the head is read: a hint in the body does not count.
        {uR"(<head><meta name="SMPriority" value="0.2"></head>)"
         uR"(<body><meta name="SMPriority" content="0.9"><meta name="robots" content="noindex">)"_s,
         u"<priority>0.2</priority>"_s},
        // The tag's ">" must lie within the head.
        {uR"(<meta name="date" content="2010-01-01"<body>)"_s, QString()},
        {uR"(<meta name="SMPriority" content="0.5"><meta name="Robots" content="NoIndex,follow">)"
         uR"(<body>)"_s,
         u"<robots>noindex</robots>"_s},
        // Characters whose lower case is longer or other than ASCII's.
        {uR"(<head>İ<meta name="SMFreq" content="Daİly"></head><body>İ)"_s,
         u"<changefreq>Daİly</changefreq>"_s},
        {u"<frameset></frameset>"_s, QString(), false},
    };
    const Spider::PagePreparer onWorker = [](const QString& text, const QString& keywords) {
        return std::any(PrepareStep(text, keywords, PageSettings{}));
    };
    for (const Case& c : cases) {
        const std::string what = c.html.toStdString();
        const QStringList expected = c.recorded ? QStringList{c.fragment} : QStringList();
        const AfterStep inStep = AfterOneStep(c.html, {});
        EXPECT_EQ(inStep.sitemap, expected) << what;
        const AfterStep prepared = AfterOneStep(c.html, onWorker);
        EXPECT_EQ(prepared.sitemap, expected) << what;
        EXPECT_EQ(prepared.window, inStep.window) << what;
        EXPECT_EQ(PrepareStep(c.html, QString(), {}).sitemapFragment,
                  c.recorded ? std::optional(c.fragment) : std::nullopt)
            << what;
    }
}

TEST(PreparedStep, APreparedFragmentIsTakenOnlyForTheTextItWasMadeFrom) {
    const QString html = uR"(<head><meta name="SMPriority" content="0.5"></head><body>x)"_s;
    const auto marked = [](const QString& made) {
        return [made](const QString&, const QString&) {
            PreparedStep step = PrepareStep(made, QString(), {});
            step.sitemapFragment = u"<priority>marked</priority>"_s;
            return std::any(step);
        };
    };
    EXPECT_EQ(AfterOneStep(html, marked(html)).sitemap,
              QStringList{u"<priority>marked</priority>"_s});
    // Made from another copy of the same characters: computed in the step.
    EXPECT_EQ(AfterOneStep(html, marked(QString(html.constData(), html.size()))).sitemap,
              QStringList{u"<priority>0.5</priority>"_s});
}

}  // namespace
}  // namespace tarnwick::testing
