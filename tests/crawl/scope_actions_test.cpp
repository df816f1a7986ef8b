/*
 * Checks the actions that change what a crawl covers without starting it: extra URLs, URL and
 * outbound patterns, skipped queue entries and the cache and query switches. A test writes to a
 * control, fires its lostFocus or click, and compares the spider's call log, the window and the
 * reported problems. Table rows share one screen and spider, so the loops clear logs or controls
 * before the next row. The reference and ignore lists work differently from the rest: editing them
 * calls no engine member, and their patterns reach the engine at the next start.
 */
#include "crawl/scope_actions.h"

#include "crawl_fixture.h"

namespace tarnwick::testing {
namespace {

using ScopeActionsTest = CrawlTest;

TEST_F(ScopeActionsTest, AddUrlQueuesATextHoldingHttpAndAlwaysBringsReadyUpToDate) {
    const struct {
        QStringList queueBefore;
        bool readyBefore;
        QString text;
        bool queues;
        bool readyAfter;
    } cases[] = {
        {{}, true, QString(), false, false},  // unticks a chkReady ticked by hand
        {{SiteUrl()}, false, QString(), false, true},
        {{}, false, QStringLiteral("ht"), false, false},
        {{}, false, QStringLiteral("htt"), false, false},
        {{SiteUrl()}, false, QStringLiteral("HTTP://www.example.com/x"), false, true},
        {{}, false, QStringLiteral("http"), true, true},
        {{}, false, QStringLiteral("see http://www.example.com/x"), true, true},
        {{SiteUrl()}, false, QStringLiteral("http://www.example.com/x"), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        spider.calls.clear();
        // The queue is set directly and not through QueueUrl, so nothing is logged and the exact
        // call list for texts that are not queued stays valid.
        spider.queue = c.queueBefore;
        screen.chkReady.setChecked(c.readyBefore);
        // Emptied although the queue may hold an entry, so the counts below show a refill from the
        // engine's whole queue. In the last row one URL was queued before, and the list must end
        // with two lines, not just the added one.
        screen.lstUnspidered.clear();
        screen.txtAddURL.setText(c.text);

        screen.txtAddURL.lostFocus();

        EXPECT_EQ(screen.chkReady.checked(), c.readyAfter);
        if (!c.queues) {
            // The queue count is still read for a text that is not queued, because chkReady
            // depends on it. The typed text stays in the box.
            EXPECT_EQ(spider.calls, QStringList{QStringLiteral("QueuedCount")});
            EXPECT_EQ(screen.txtAddURL.text(), c.text);
            EXPECT_EQ(screen.lstUnspidered.count(), 0);
            continue;
        }
        EXPECT_EQ(spider.CallsOf(QStringLiteral("QueueUrl")),
                  QStringList{QStringLiteral("QueueUrl(") + c.text + u')'});
        EXPECT_EQ(screen.txtAddURL.text(), QString());
        EXPECT_EQ(screen.lstUnspidered.count(), c.queueBefore.size() + 1);
        EXPECT_EQ(screen.lstUnspidered.line(screen.lstUnspidered.count() - 1), c.text);
        EXPECT_EQ(screen.txtDoCount.text(), QString::number(c.queueBefore.size() + 1));
    }
}

// The pattern goes out without added stars, unlike those of the reference and ignore lists. One
// character is too short: it is neither sent nor removed from the box.
TEST_F(ScopeActionsTest, AvoidSendsAPatternOfTwoCharactersOrMoreAsTyped) {
    const struct {
        QString text;
        bool sends;
    } cases[] = {
        {QString(), false},
        {QStringLiteral("a"), false},
        {QStringLiteral("ab"), true},
        {QStringLiteral("*.rss"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        spider.calls.clear();
        // One pattern is already there, so a pattern that is sent brings the count to 1 + 1 = 2.
        // The text "old" set next shows whether a pattern that is too short leaves the count box
        // alone.
        spider.avoidPatterns = {QStringLiteral("*.ac*")};
        screen.txtAvoidCnt.setText(QStringLiteral("old"));
        screen.txtAvoid.setText(c.text);
        RepaintLog log(screen);

        screen.txtAvoid.lostFocus();

        if (!c.sends) {
            EXPECT_TRUE(spider.calls.isEmpty());
            EXPECT_EQ(screen.txtAvoid.text(), c.text);
            EXPECT_EQ(screen.txtAvoidCnt.text(), QStringLiteral("old"));
            continue;
        }
        EXPECT_EQ(spider.calls, (QStringList{QStringLiteral("AvoidUrlPattern(") + c.text + u')',
                                             QStringLiteral("AvoidPatternCount")}));
        EXPECT_EQ(screen.txtAvoid.text(), QString());
        EXPECT_EQ(screen.txtAvoidCnt.text(), QStringLiteral("2"));
        EXPECT_EQ(log.names, QStringList{QStringLiteral("txtAvoidCnt")});
    }
}

// The same rule runs when txtMustMatch loses the focus and as a step of GoTo.
TEST_F(ScopeActionsTest, MustMatchIsStoredWhateverItsLengthAndSentFromTwoCharacters) {
    const struct {
        QString text;
        bool sends;
    } cases[] = {
        {QString(), false},
        {QStringLiteral("x"), false},
        {QStringLiteral("*/"), true},
        {QStringLiteral("*/products/*"), true},
    };
    const std::function<void()> triggers[] = {[this] { screen.txtMustMatch.lostFocus(); },
                                              [this] { screen.cmdInit.click(); }};
    for (const auto& trigger : triggers) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text.toStdString());
            spider.calls.clear();
            // Seeded for each row so that storing an empty text can be seen: the read below must
            // give the empty text, not "before". Its default, "absent", tells an entry that is
            // missing from one that is empty.
            t.settings.Write(QStringLiteral("vosTarnwick"), QStringLiteral("Main"),
                             QStringLiteral("Match"), QStringLiteral("before"));
            screen.txtMustMatch.setText(c.text);

            trigger();

            EXPECT_EQ(t.settings.Read(QStringLiteral("vosTarnwick"), QStringLiteral("Main"),
                                      QStringLiteral("Match"), QStringLiteral("absent")),
                      c.text);
            // Only the RequireUrlPattern calls are picked out, because the cmdInit trigger also
            // logs the other calls of a start.
            EXPECT_EQ(spider.CallsOf(QStringLiteral("RequireUrlPattern")),
                      c.sends ? QStringList{QStringLiteral("RequireUrlPattern(") + c.text + u')'}
                              : QStringList{});
            EXPECT_EQ(screen.txtMustMatch.text(), c.text);
        }
    }
}

// A store that cannot write, as when the settings file is read-only.
class UnwritableSettings : public MemorySettingsStore {
public:
    // Nothing is stored and nothing is thrown. The failure is only kept as a text until
    // TakeProblem is called.
    void Write(const QString&, const QString&, const QString&, const QString&) override {
        problem_ = QStringLiteral("The settings could not be saved: the file is read-only.");
    }
    // Hands out the pending problem and clears it in one step, so a second call without a new
    // Write returns nullopt and the same failure is not reported twice.
    std::optional<QString> TakeProblem() override { return std::exchange(problem_, std::nullopt); }

private:
    // Holds a value only between a Write and the next TakeProblem. A second Write before that
    // replaces the text.
    std::optional<QString> problem_;
};

TEST(MustMatch, AStoreThatCannotWriteIsReportedAndThePatternStillReachesTheEngine) {
    // This test builds its own screen because it needs a different settings store. The spider and
    // the store are declared before the screen that works with them, so they are destroyed after
    // it.
    FakeSpider spider;
    UnwritableSettings settings;
    MainScreen screen(spider, settings);
    QStringList problems;
    // Collects the reported messages. The lambda holds a reference to problems, so it must not be
    // called once this test has returned.
    screen.onProblem = [&problems](const QString& message) { problems.append(message); };
    screen.txtMustMatch.setText(QStringLiteral("*/shop/*"));

    MustMatch(screen);

    EXPECT_EQ(
        problems,
        QStringList{QStringLiteral("The settings could not be saved: the file is read-only.")});
    // A failed save does not stop the action: the pattern still goes to the engine, and it is the
    // only call made.
    EXPECT_EQ(spider.calls, QStringList{QStringLiteral("RequireUrlPattern(*/shop/*)")});
}

TEST_F(ScopeActionsTest, ReferenceAndIgnoreCollectPatternsOfFourCharactersOrMore) {
    // The members are references, so the rows act on the buttons and lists of the screen itself.
    // Each row also names the other list, to show that a button does not add to the wrong one.
    const struct {
        CommandButton& button;
        ListBox& patterns;
        ListBox& other;
    } actions[] = {{screen.cmdIsRef, screen.lstReference, screen.lstIgnore},
                   {screen.cmdIgnore, screen.lstIgnore, screen.lstReference}};
    for (const auto& action : actions) {
        SCOPED_TRACE(action.button.name().toStdString());
        screen.lstReference.clear();
        screen.lstIgnore.clear();
        RepaintLog log(screen);

        screen.txtOutLinkEdit.setText(QStringLiteral("abc"));
        action.button.click();
        EXPECT_EQ(action.patterns.count(), 0);
        EXPECT_TRUE(log.names.isEmpty());

        // Four characters with the blank included, so just long enough, while "abc" above is one
        // short. The text is stored between stars as *ab d*. Clicking twice adds it twice, as
        // duplicates are not filtered and the text stays in the box.
        screen.txtOutLinkEdit.setText(QStringLiteral("ab d"));
        action.button.click();
        action.button.click();
        EXPECT_EQ(action.patterns.count(), 2);
        EXPECT_EQ(action.patterns.line(0), QStringLiteral("*ab d*"));
        EXPECT_EQ(action.patterns.line(1), QStringLiteral("*ab d*"));
        EXPECT_EQ(action.other.count(), 0);
        EXPECT_EQ(screen.txtOutLinkEdit.text(), QStringLiteral("ab d"));
        EXPECT_EQ(log.names, QStringList(2, action.patterns.name()));
    }
    // The buttons only edit the lists. The engine learns of these patterns when a crawl is
    // started.
    EXPECT_TRUE(spider.calls.isEmpty());
}

TEST_F(ScopeActionsTest, ClearEmptiesBothPatternListsSoThatGoToSendsNone) {
    StartCrawl();
    screen.lstReference.append(QStringLiteral("*partner*"));
    screen.lstIgnore.append(QStringLiteral("*ads*"));
    // Taken after the patterns are added, so the two snapshots may differ only in the lines of the
    // two pattern lists. Those lines are removed from both before they are compared.
    QStringList othersBefore = WindowState(screen);

    screen.cmdClearOutLists.click();

    EXPECT_EQ(screen.lstReference.count(), 0);
    EXPECT_EQ(screen.lstIgnore.count(), 0);
    QStringList othersAfter = WindowState(screen);
    const auto notPatternList = [](const QString& line) {
        return !line.startsWith(QStringLiteral("lstIgnore=")) &&
               !line.startsWith(QStringLiteral("lstReference="));
    };
    othersBefore.removeIf([&](const QString& line) { return !notPatternList(line); });
    othersAfter.removeIf([&](const QString& line) { return !notPatternList(line); });
    EXPECT_EQ(othersAfter, othersBefore);
    EXPECT_TRUE(spider.calls.isEmpty());

    // Clearing sends nothing to the engine, so its effect there shows only at the next start,
    // which now has no outbound pattern to hand over.
    screen.cmdInit.click();
    EXPECT_TRUE(spider.CallsOf(QStringLiteral("AvoidOutboundPattern")).isEmpty());
}

// The selected line's index is passed on as the queue index, so lstUnspidered must show the queue
// in the engine's order. Crawling the home page leaves a, b and c queued, and index 1 drops b.
TEST_F(ScopeActionsTest, SkipDropsTheSelectedQueueEntryAndRefillsTheQueue) {
    spider.pages[SiteUrl()].html = PageHtml(QStringLiteral("Home"));
    spider.pages[SiteUrl()].links = {SiteUrl(QStringLiteral("a")), SiteUrl(QStringLiteral("b")),
                                     SiteUrl(QStringLiteral("c"))};
    StartCrawl();
    screen.cmdCrawlOne.click();
    spider.calls.clear();

    // Nothing has been selected yet, so the click must not reach the engine at all.
    screen.cmdSkipQ.click();
    EXPECT_TRUE(spider.calls.isEmpty());

    screen.lstUnspidered.setSelectedIndex(1);
    screen.cmdSkipQ.click();
    // Only the first call is pinned down: the drop has to come before the reads that refill the
    // list, or b would still be shown.
    EXPECT_EQ(spider.calls.first(), QStringLiteral("DropQueued(1)"));
    EXPECT_EQ(screen.lstUnspidered.count(), 2);
    EXPECT_EQ(screen.lstUnspidered.line(0), SiteUrl(QStringLiteral("a")));
    EXPECT_EQ(screen.lstUnspidered.line(1), SiteUrl(QStringLiteral("c")));
    EXPECT_EQ(screen.txtDoCount.text(), QStringLiteral("2"));
}

TEST_F(ScopeActionsTest, TheCacheAndQuerySwitchesReachTheEngineOnEachClick) {
    const struct {
        CheckBox& box;
        QString member;
    } switches[] = {{screen.chkCache, QStringLiteral("FromCache")},
                    {screen.chkQuery, QStringLiteral("DropQueries")}};
    for (const auto& s : switches) {
        spider.calls.clear();
        // Setting the box sends nothing by itself. The click then sends the state the box already
        // has: ticked gives (1), unticked gives (0), so four steps log exactly two calls.
        s.box.setChecked(true);
        s.box.click();
        s.box.setChecked(false);
        s.box.click();
        EXPECT_EQ(spider.calls, (QStringList{s.member + QStringLiteral("(1)"),
                                             s.member + QStringLiteral("(0)")}));
    }
}

// Whichever action the engine fails, the user is told and the window shows what it showed.
TEST_F(ScopeActionsTest, AFailingEngineLeavesTheWindowAsItWas) {
    // An action that makes several engine calls has a row for more than one of them. QueueUrl can
    // succeed and the later QueuedUrl fail, and even then the window must not change. QueuedCount
    // appears twice because adding a URL and skipping an entry both use it.
    const struct {
        QString member;
        std::function<void()> act;
        QString named;  // what the message names
    } cases[] = {
        {QStringLiteral("QueuedCount"), [this] { screen.txtAddURL.lostFocus(); },
         QStringLiteral("http://www.example.com/x")},
        {QStringLiteral("QueueUrl"), [this] { screen.txtAddURL.lostFocus(); },
         QStringLiteral("http://www.example.com/x")},
        {QStringLiteral("QueuedUrl"), [this] { screen.txtAddURL.lostFocus(); },
         QStringLiteral("http://www.example.com/x")},
        {QStringLiteral("AvoidUrlPattern"), [this] { screen.txtAvoid.lostFocus(); },
         QStringLiteral("*.rss")},
        {QStringLiteral("AvoidPatternCount"), [this] { screen.txtAvoid.lostFocus(); },
         QStringLiteral("*.rss")},
        {QStringLiteral("RequireUrlPattern"), [this] { screen.txtMustMatch.lostFocus(); },
         QStringLiteral("*/p*")},
        {QStringLiteral("DropQueued"), [this] { screen.cmdSkipQ.click(); }, SiteUrl()},
        {QStringLiteral("QueuedCount"), [this] { screen.cmdSkipQ.click(); }, SiteUrl()},
        {QStringLiteral("FromCache"), [this] { screen.chkCache.click(); }, QStringLiteral("cache")},
        {QStringLiteral("DropQueries"), [this] { screen.chkQuery.click(); },
         QStringLiteral("query")},
    };
    StartCrawl();
    // Unticked although the queue holds the start URL. Adding a URL would normally tick the box,
    // so a tick set before a later call fails would show up against the snapshot.
    screen.chkReady.setChecked(false);
    // These texts are long enough, or hold "http", so that each action gets as far as its engine
    // calls. A successful add or avoid empties its box, so a failed one must leave the text there.
    screen.txtAddURL.setText(QStringLiteral("http://www.example.com/x"));
    screen.txtAvoid.setText(QStringLiteral("*.rss"));
    screen.txtMustMatch.setText(QStringLiteral("*/p*"));
    // Skipping does nothing without a selection. Entry 0 is the start URL, which is the address
    // the skip messages have to name.
    screen.lstUnspidered.setSelectedIndex(0);
    const QStringList before = WindowState(screen);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member.toStdString());
        // Cleared for each row, so that exactly one message belongs to the action just run. The
        // window is not reset: all rows are held against the same snapshot, and a change left
        // behind by one would also fail those after it.
        problems.clear();
        spider.failingMember = c.member;

        c.act();

        EXPECT_EQ(WindowState(screen), before);
        ASSERT_EQ(problems.size(), 1);
        EXPECT_TRUE(problems[0].contains(c.named)) << problems[0].toStdString();
        EXPECT_TRUE(problems[0].contains(c.member + QStringLiteral(" failed")));
    }
}

}  // namespace
}  // namespace tarnwick::testing
