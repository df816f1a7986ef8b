/*
 * Tests that a page prepared ahead of the page step gives the same results as the work done in the
 * step, and that it is used only where it fits. Real prepared pages are compared with a fresh
 * computation, while marked ones carry values that the computation would not give, so that their
 * use shows. AuditAndSearch runs the step on a screen of its own, from serving the page to reading
 * back the lists and counts.
 */
#include "analysis/lowered_page.h"

#include <gtest/gtest.h>

#include <functional>

#include "analysis/record_page_summary.h"
#include "analysis/search_page_text.h"
#include "analysis/split_page_and_audit_keywords.h"
#include "page_step_driver.h"

namespace tarnwick::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(LoweredPage, APreparedPageIsUsedOnlyForTheTextItWasMadeFrom) {
    const QString page = u"<HTML><Head><TITLE>Caf\u00C9</TITLE></Head><BODY>x</BODY>"_s;
    // A prepared page that says so when it is used.
    const std::any marked = PreparedPage{page, LoweredPage{u"marked"_s, 2}};
    // Built from a pointer and a length, a QString copies the characters, whereas plain copies of
    // page share its buffer. Equal text in another buffer must be lowered again: the match is by
    // buffer, not by characters.
    const QString sameCharacters(page.constData(), page.size());  // another copy in memory
    struct Case {
        const char* what;
        QString text;
        std::any prepared;
        bool used;
    };
    const Case cases[] = {
        {"the text itself", page, marked, true},
        {"the same characters elsewhere", sameCharacters, marked, false},
        {"the text cut short", page.first(10), marked, false},
        {"nothing prepared", page, std::any(), false},
        {"something else prepared", page, std::any(page), false},
    };
    for (const Case& c : cases) {
        const LoweredPage lowered = PreparedOrLowered(c.text, c.prepared);
        const LoweredPage expected = c.used ? LoweredPage{u"marked"_s, 2} : LowerCasePage(c.text);
        EXPECT_EQ(lowered.text, expected.text) << c.what;
        EXPECT_EQ(lowered.bodyStart, expected.bodyStart) << c.what;
    }
}

TEST(LoweredPage, APreparedPageIsThePageLowered) {
    // A page without a body tag, one with the tag in mixed case, and an empty one. U+0130 becomes
    // two characters in Unicode's full lowercase mapping, so lowering may change a text's length.
    for (const QString& page : {u"<p>NO BODY</p>"_s, u"<head></head><BoDy>\u0130x"_s, QString()}) {
        const LoweredPage prepared = PreparedOrLowered(page, PreparePage(page));
        const LoweredPage now = LowerCasePage(page);
        EXPECT_EQ(prepared.text, now.text);
        EXPECT_EQ(prepared.bodyStart, now.bodyStart);
    }
}

const QString Address = u"http://www.example.com/tides.html"_s;

struct Findings {
    QStringList problems;
    QStringList found;
    QString keyErrorCount;
    QString hitCount;
    QStringList described;
};

// The audit, the search and the summary of the page step on `page` under `settings`, with what
// `prepare`
// makes of the page text as the engine's worker would, or computed in the step without it.
Findings AuditAndSearch(const FakePage& page, const PageSettings& settings,
                        const std::function<std::any(const QString&)>& prepare = {}) {
    TestScreen t;
    t.screen.chkKeyMatch.setChecked(settings.auditKeywords);
    t.screen.txtSearch.setText(settings.search);
    ServePage(t, Address, page);
    t.screen.txtHTML.setText(t.spider.CrawlNextPage());
    // A reference to the box's own string, so that a page prepared from it shares its buffer; the
    // first test shows that a separate copy is not accepted.
    const QString& text = t.screen.txtHTML.text();
    const std::any prepared = prepare ? prepare(text) : std::any();
    const PreparedPage* made = PreparedFor(text, prepared);
    // Without this check a prepared page that was passed over would go unnoticed: both runs would
    // compute in the step and agree.
    EXPECT_EQ(made != nullptr, bool(prepare));
    const LoweredPage lowered = PreparedOrLowered(text, prepared);
    SplitPageAndAuditKeywords(t.screen, lowered, made);
    SearchPageText(t.screen, lowered.head(), lowered.body(), made);
    RecordPageSummary(t.screen, made);
    return {Lines(t.screen.lstProblem), Lines(t.screen.lstFound), t.screen.txtKeyErrorCnt.text(),
            t.screen.txtStringCnt.text(), Lines(t.screen.lstDescribe)};
}

TEST(LoweredPage, TheWorkersAuditSearchAndSnippetAreWhatTheStepFinds) {
    // The keyword lists hold the awkward cases: spaces round a word, an empty entry, a trailing
    // comma, and a repeat that differs only in case. In the third page the even-numbered words, a2
    // to a12, are absent from the body.
    const FakePage pages[] = {
        Page(u"<head><title>Tide</title></head>"_s, u"<BODY>The Tide and fog"_s,
             u"tide, Fog ,sand,,TIDE"_s),
        Page(u"tide<HEAD>TIDE</HEAD>"_s, u"<body>tide"_s, u"ab"_s),
        Page(u"<head></head>"_s, u"<body>a1 a3 a5 a7 a9 a11 \u0130"_s,
             u"a1,a2,a3,a4,a5,a6,a7,a8,a9,a10,a11,a12,\u0130"_s),
        Page(QString(), u"<body> fog, Tide"_s, u"fog,"_s),
        Page(u"<head>"_s,
             u"<body><p>\tA long snippet that runs past the seventy-five "
             u"characters it is cut at, and on"_s,
             QString(), u"ab"_s),
    };
    // With five pages this makes 30 pairs of runs. The searches vary case, start with a space,
    // match the body tag itself, or match inside a longer word, as a1 does in a11.
    const PageSettings settings[] = {
        {false, QString()}, {true, u"tide"_s},   {true, u"Tide"_s},
        {true, u" fog"_s},  {false, u"<body"_s}, {true, u"a1"_s},
    };
    for (const FakePage& page : pages) {
        for (const PageSettings& setting : settings) {
            const Findings inStep = AuditAndSearch(page, setting);
            const Findings onWorker = AuditAndSearch(page, setting, [&](const QString& text) {
                return PreparePage(text, page.keywords, setting);
            });
            const std::string what =
                (page.html + u" / "_s + setting.search + u" / "_s + page.keywords).toStdString();
            EXPECT_EQ(onWorker.problems, inStep.problems) << what;
            EXPECT_EQ(onWorker.found, inStep.found) << what;
            EXPECT_EQ(onWorker.keyErrorCount, inStep.keyErrorCount) << what;
            EXPECT_EQ(onWorker.hitCount, inStep.hitCount) << what;
            EXPECT_EQ(onWorker.described, inStep.described) << what;
        }
    }
}

TEST(LoweredPage, TheWorkersFindingsAreUsedOnlyForTheSettingsAndKeywordsTheyWereMadeWith) {
    const PageSettings made{true, u"fog"_s};
    const QString madeKeywords = u"tide,fog"_s;
    // Findings that say so when they are used.
    const auto marked = [&](const QString& text) {
        // None of this could be computed from the page below: "marked" is not among its keywords,
        // and "fog" is in neither its head nor its body, though both hits are set.
        return std::any(PreparedPage{text, LowerCasePage(text), madeKeywords, made,
                                     QStringList{u"marked"_s}, SearchHits{true, true}});
    };
    const QStringList markedMiss{Address + u" is missing marked"_s};
    const QStringList markedHits{u"fog in "_s + Address + u" Head"_s,
                                 u"fog in "_s + Address + u" Body"_s};
    struct Case {
        const char* what;
        PageSettings now;
        QString engineKeywords;
        QStringList problems;
        QStringList found;
    };
    // The misses and the hits are accepted separately. With the keywords "tide,sand" the audit
    // runs anew and finds only "sand" missing, yet the marked hits still count; with a search for
    // "tide" it is the other way round.
    const Case cases[] = {
        {"as made", made, madeKeywords, markedMiss, markedHits},
        {"the audit switched off", {false, u"fog"_s}, madeKeywords, {}, markedHits},
        {"another search",
         {true, u"tide"_s},
         madeKeywords,
         markedMiss,
         {u"tide in "_s + Address + u" Body"_s}},
        {"no search", {true, QString()}, madeKeywords, markedMiss, {}},
        {"other keywords", made, u"tide,sand"_s, {Address + u" is missing sand"_s}, markedHits},
    };
    for (const Case& c : cases) {
        const FakePage page = Page(u"<head></head>"_s, u"<body>tide"_s, c.engineKeywords);
        const Findings findings = AuditAndSearch(page, c.now, marked);
        EXPECT_EQ(findings.problems, c.problems) << c.what;
        EXPECT_EQ(findings.found, c.found) << c.what;
    }
}

}  // namespace
}  // namespace tarnwick::testing
