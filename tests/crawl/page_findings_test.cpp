// The page step shows one findings value per page: the one the engine's worker found, when it was
// found for this very text, these keywords and these settings, else one found in the step.

#include "crawl/page_findings.h"

#include "crawl/crawl_one_page.h"
#include "crawl_fixture.h"

namespace tarnwick::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

// The scripted engine handing out beside each page what the preparer found in it, as the real
// engine's workers do.
class PreparingSpider : public FakeSpider {
public:
    // The preparer is kept for every later page until another one is set; an empty one is allowed
    // and means that nothing is prepared.
    void PreparePages(PagePreparer preparer) override { preparer_ = std::move(preparer); }
    // The page is fetched first, so that the preparer gets its text and keywords. It runs inside
    // this call, on the caller's thread, which keeps the tests free of timing.
    QString CrawlNextPage() override {
        const QString text = FakeSpider::CrawlNextPage();
        // Assigned for each page, to null when there is no preparer, so findings of an earlier
        // page are never handed out with a later one.
        prepared_ = preparer_ ? preparer_(text, PageKeywords()) : nullptr;
        return text;
    }
    std::shared_ptr<const PageFindings> PreparedPage() override { return prepared_; }

private:
    PagePreparer preparer_;
    std::shared_ptr<const PageFindings> prepared_;
};

// Serves both as the key of the scripted page and as the queue entry; the two must agree for the
// step to get the page.
const QString Address = u"http://www.example.com/tides.html"_s;

// A window after one page step on `page` under `settings`, with the page's findings made by
// `preparer` or in the step.
struct OneStep {
    // The settings go into the window's controls, which the step reads, while the preparer may
    // have used others. Everything has to be in place before CrawlOnePage runs.
    OneStep(const FakePage& page, const PageSettings& settings,
            const Spider::PagePreparer& preparer) {
        screen.chkKeyMatch.setChecked(settings.auditKeywords);
        screen.txtSearch.setText(settings.search);
        spider.pages[Address] = page;
        spider.queue.append(Address);
        spider.PreparePages(preparer);
        CrawlOnePage(screen);
    }

    PreparingSpider spider;
    MemorySettingsStore store;
    // Declared last because it is built from the two members above; it is also destroyed before
    // them.
    MainScreen screen{spider, store};
};

QStringList AfterOneStep(const FakePage& page, const PageSettings& settings,
                         const Spider::PagePreparer& preparer) {
    // The temporary lives until the end of the full expression, so the window is still there while
    // its state is copied out.
    return WindowState(OneStep(page, settings, preparer).screen);
}

QStringList Lines(const ListBox& list) {
    QStringList lines;
    for (int32_t i = 0; i < list.count(); ++i) lines.append(list.line(i));
    return lines;
}

FakePage PageOf(const QString& html, const QString& keywords) {
    FakePage page;
    page.html = html;
    page.keywords = keywords;
    return page;
}

// The step's own inputs decide: findings made for other settings or keywords are found again.
TEST(PageFindings, FindingsMadeForOtherInputsAreFoundAgainInTheStep) {
    // The first page has keywords with blanks, an empty entry and a repeat in another case. The
    // second has U+0130, whose lower case can be longer than the letter itself, so positions found
    // in a lowered copy may not fit the original.
    const FakePage pages[] = {
        PageOf(u"<head><title>Tide</title></head><BODY>The Tide and fog"_s,
               u"tide, Fog ,sand,,TIDE"_s),
        PageOf(u"<head>\u0130<meta name=\"SMFreq\" content=\"Da\u0130ly\"></head><body>a1 a3 "
               u"a5 a7 a9 a11 \u0130"_s,
               u"a1,a2,a3,a4,a5,a6,a7,a8,a9,a10,a11,a12,\u0130"_s),
    };
    struct Case {
        PageSettings made;
        QString madeKeywords;  // empty: the page's own
        PageSettings now;
    };
    // The inputs differ in turn by audit and search together, by the case of the search alone, by
    // the audit alone and by the keywords alone.
    const Case cases[] = {
        {{false, QString()}, {}, {true, u"tide"_s}},
        {{true, u"fog"_s}, {}, {true, u"Fog"_s}},
        {{true, u"a1"_s}, {}, {false, u"a1"_s}},
        {{true, u"fog"_s}, u"sand, a2"_s, {true, u"fog"_s}},
    };
    for (const FakePage& page : pages) {
        for (const Case& c : cases) {
            const Spider::PagePreparer elsewhere = [&c](const QString& text,
                                                        const QString& keywords) {
                const QString made = c.madeKeywords.isEmpty() ? keywords : c.madeKeywords;
                return std::make_shared<const PageFindings>(FindPageFindings({text, made, c.made}));
            };
            // The expected window comes from the same step with an empty preparer, where the step
            // has to find everything itself, so no findings need to be written out by hand.
            EXPECT_EQ(AfterOneStep(page, c.now, elsewhere), AfterOneStep(page, c.now, {}))
                << (page.html + u" / "_s + c.now.search).toStdString();
        }
    }
}

TEST(PageFindings, TheWorkersAreTakenOnlyWhenMadeForTheseInputs) {
    // The base inputs; each helper below replaces one field and keeps the other two, so a refusal
    // can be traced to that field.
    const PageInputs made{u"<head></head><body>tide"_s, u"tide,fog"_s, {true, u"fog"_s}};
    const auto madeWith = [](PageInputs inputs) {
        // Only the inputs are filled in. The decision tested here rests on them, so the findings
        // themselves can stay at their defaults.
        return std::make_shared<const PageFindings>(PageFindings{std::move(inputs)});
    };
    const auto withText = [&](const QString& text) {
        return PageInputs{text, made.keywords, made.settings};
    };
    const auto withKeywords = [&](const QString& keywords) {
        return PageInputs{made.text, keywords, made.settings};
    };
    const auto withSettings = [&](const PageSettings& settings) {
        return PageInputs{made.text, made.keywords, settings};
    };
    struct Case {
        const char* what;
        PageInputs now;
        bool taken;
    };
    const Case cases[] = {
        {"as made", made, true},
        // The text compares by its characters, wherever they lie.
        {"another copy of the text", withText(QString(made.text.constData(), made.text.size())),
         true},
        {"another text", withText(made.text + u'x'), false},
        {"other keywords", withKeywords(u"tide"_s), false},
        {"the audit switched off", withSettings({false, u"fog"_s}), false},
        {"another search", withSettings({true, u"Fog"_s}), false},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<const PageFindings> worker = madeWith(made);
        const std::shared_ptr<const PageFindings> taken = FindingsFor(worker, c.now);
        // Pointers are compared, not contents: taken means the very same object comes back.
        EXPECT_EQ(taken == worker, c.taken) << c.what;
        // Holds in both outcomes, since findings that are reused and findings made anew must each
        // belong to the current inputs.
        EXPECT_EQ(taken->madeFor, c.now) << c.what;
    }
    // A null worker is a valid argument and leads to findings made on the spot.
    EXPECT_EQ(FindingsFor(nullptr, made)->madeFor, made);
}

TEST(PageFindings, TheStepShowsTheWorkersFindings) {
    // Findings that say so when they are shown.
    const Spider::PagePreparer marked = [](const QString& text, const QString& keywords) {
        // The inputs must equal those of the step, including the search "fog", or the marked
        // findings would be discarded. The split position 6 is the length of "<head>", which is
        // the head expected below.
        PageFindings found{{text, keywords, {true, u"fog"_s}},
                           PageSplit{u"<head><body>"_s, 6},
                           QStringList{u"marked"_s},
                           SearchFindings{true, true},
                           u"marked"_s,
                           u"<priority>marked</priority>"_s};
        return std::make_shared<const PageFindings>(std::move(found));
    };
    const FakePage page = PageOf(u"<head></head><body>tide"_s, u"tide,fog"_s);
    const OneStep step(page, {true, u"fog"_s}, marked);
    const MainScreen& screen = step.screen;
    EXPECT_EQ(screen.PageHead(), u"<head>"_s);
    EXPECT_EQ(Lines(screen.lstProblem), QStringList{Address + u" is missing marked"_s});
    // The page itself holds no "fog" in head or body, so these two lines can only come from the
    // two flags set in the marked findings.
    EXPECT_EQ(Lines(screen.lstFound), QStringList({u"fog in "_s + Address + u" Head"_s,
                                                   u"fog in "_s + Address + u" Body"_s}));
    EXPECT_EQ(Lines(screen.lstDescribe), QStringList{u":: Snipet=marked :=:"_s});
    EXPECT_EQ(Lines(screen.lstMapXml), QStringList{u"<priority>marked</priority>"_s});
}

}  // namespace
}  // namespace tarnwick::testing
