// Each handled event of a widget reaches its control's event, and what a handler writes shows.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>

#include "ui/window_layout.h"
#include "window_fixture.h"

namespace tarnwick::testing {
namespace {

// Counts the paint events that reach a widget.
class PaintCounter : public QObject {
public:
    // Qt takes a destroyed object out of the filters of a widget, so a counter can live on the
    // stack of a test.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // False passes the event on; true would swallow the paint and change what is measured.
        return false;
    }
};

// A repaint outside any handler, and the pass of the event loop that shows a repaint which came
// within a frame of the last.
void ShowNow(Control& control) {
    control.repaint();
    QApplication::processEvents();
}

// Replaces every button's Click handler by one that records the button's name.
QStringList RecordButtonClicks(MainScreen& screen, QStringList& clicked) {
    QStringList names;
    for (const ControlLayout& layout : MainWindowControls()) {
        if (layout.kind != ControlKind::CommandButton) continue;
        // The cast is not checked for null: a layout entry of this kind must have a CommandButton
        // of the same name.
        auto* button = dynamic_cast<CommandButton*>(screen.FindControl(layout.name));
        const QString name = layout.name.toString();
        // The name is copied because the handler outlives this pass of the loop. The list is held
        // by reference, so it must live as long as the buttons may be clicked.
        button->onClick = [&clicked, name] { clicked.append(name); };
        names.append(name);
    }
    return names;
}

TEST_F(WindowTest, OnlyTheEventsOfTheEventTableHaveHandlers) {
    const QStringList leftBoxes{QStringLiteral("txtAddURL"),    QStringLiteral("txtAvoid"),
                                QStringLiteral("txtMustMatch"), QStringLiteral("txtStartUrl"),
                                QStringLiteral("txtCache"),     QStringLiteral("txtReportPath")};
    const QStringList clickedBoxes{QStringLiteral("chkCache"), QStringLiteral("chkQuery")};
    for (const ControlLayout& layout : MainWindowControls()) {
        Control* control = t.screen.FindControl(layout.name);
        const QString name = layout.name.toString();
        if (auto* box = dynamic_cast<TextBox*>(control)) {
            // A box in leftBoxes is excused here, not required to have a handler. Three of the six
            // are required at the end of the test.
            if (!leftBoxes.contains(name)) {
                EXPECT_FALSE(box->onLostFocus) << name.toStdString();
            }
            // An equality, so it fails when the domain box has no handler as well as when another
            // box has one.
            EXPECT_EQ(bool(box->onKeyPress), name == u"txtStartUrl") << name.toStdString();
        }
        // The two excused boxes may have a Click handler, but nothing here demands it.
        if (auto* box = dynamic_cast<CheckBox*>(control); box && !clickedBoxes.contains(name)) {
            EXPECT_FALSE(box->onClick) << name.toStdString();
        }
    }
    EXPECT_TRUE(t.screen.frmMainScreen.onLoad);
    for (TextBox* stored : {&t.screen.txtStartUrl, &t.screen.txtCache, &t.screen.txtReportPath})
        EXPECT_TRUE(stored->onLostFocus) << stored->name().toStdString();
}

TEST_F(WindowTest, ClickingAButtonRunsItsClickHandler) {
    QStringList clicked;
    const QStringList buttons = RecordButtonClicks(t.screen, clicked);
    // Without the count, two empty lists would compare equal below and the test would pass with no
    // click made.
    ASSERT_EQ(buttons.size(), 19);
    for (const QString& name : buttons)
        widget<QAbstractButton>(name.toLatin1().constData())->click();
    // Comparing the lists in order catches a missed click, a double one and one that reached the
    // handler of another button.
    EXPECT_EQ(clicked, buttons);
}

TEST_F(WindowTest, ADisabledButtonTakesNoClick) {
    QStringList clicked;
    RecordButtonClicks(t.screen, clicked);
    // This changes the control; its widget follows with the repaint in ShowNow.
    t.screen.cmdSiteXML.setEnabled(false);
    ShowNow(t.screen.cmdSiteXML);
    EXPECT_FALSE(widget("cmdSiteXML")->isEnabled());
    // Qt ignores click() on a disabled button, so no click is recorded once the state has reached
    // the widget.
    widget<QAbstractButton>("cmdSiteXML")->click();
    EXPECT_TRUE(clicked.isEmpty());
}

TEST_F(WindowTest, TickingACheckBoxSetsItsValueBeforeItsClickHandlerRuns) {
    QList<int> seen;
    // Reads the value while the handler runs. From an unticked box two clicks give 1, 0; a handler
    // that ran before the value was set would see 0, 1.
    t.screen.chkCache.onClick = [this, &seen] { seen.append(t.screen.chkCache.value()); };
    widget<QCheckBox>("chkCache")->click();
    widget<QCheckBox>("chkCache")->click();
    EXPECT_EQ(seen, (QList<int>{1, 0}));
    // The boxes whose Click nobody handles still take the user's tick.
    widget<QCheckBox>("chkLimit")->click();
    EXPECT_EQ(t.screen.chkLimit.value(), 1);
}

TEST_F(WindowTest, AHandlerSettingACheckBoxRaisesNoClick) {
    int clicks = 0;
    t.screen.chkQuery.onClick = [&clicks] { ++clicks; };
    // Changes the control from code, without asking for a repaint. The event loop brings the value
    // to the widget, and the change of the widget must not come back as a click of the user.
    t.screen.chkQuery.setValue(1);
    QApplication::processEvents();
    EXPECT_TRUE(widget<QCheckBox>("chkQuery")->isChecked());
    EXPECT_EQ(clicks, 0);
}

TEST_F(WindowTest, ChoosingAnOptionButtonClearsTheOthersBothWays) {
    // From the widget to the controls: one click changes two of them.
    widget<QRadioButton>("optMax")->click();
    EXPECT_TRUE(t.screen.optMax.checked());
    EXPECT_FALSE(t.screen.optNorm.checked());

    // Now from the control to the widgets. Checking optMin also clears optMax, so both are
    // repainted before their widgets are read.
    t.screen.optMin.setChecked(true);
    ShowNow(t.screen.optMin);
    ShowNow(t.screen.optMax);
    EXPECT_TRUE(widget<QRadioButton>("optMin")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>("optMax")->isChecked());
}

TEST_F(WindowTest, WhatTheUserTypesIsWhatTheHandlersRead) {
    QTest::keyClicks(widget("txtSearch"), QStringLiteral("needle"));
    EXPECT_EQ(t.screen.txtSearch.text(), QStringLiteral("needle"));

    auto* portal = widget<QPlainTextEdit>("txtPortal");
    portal->setFocus();
    QTest::keyClicks(portal, QStringLiteral("a"));
    QTest::keyClick(portal, Qt::Key_Return);
    QTest::keyClicks(portal, QStringLiteral("b"));
    // The edit widget holds a line break as a single \n, but the text of the control has \r\n: a,
    // Enter and b read as four characters.
    EXPECT_EQ(t.screen.txtPortal.text(), QStringLiteral("a\r\nb"));
}

TEST_F(WindowTest, LeavingATextBoxRunsItsLostFocusHandler) {
    // In a window that is not active, setFocus merely notes the widget for later, and no box would
    // lose the focus.
    activate();
    QStringList left;
    t.screen.txtAddURL.onLostFocus = [&left] { left.append(QStringLiteral("txtAddURL")); };
    t.screen.txtAvoid.onLostFocus = [&left] { left.append(QStringLiteral("txtAvoid")); };
    widget("txtAddURL")->setFocus(Qt::OtherFocusReason);
    widget("txtAvoid")->setFocus(Qt::OtherFocusReason);
    // The button takes the focus so that the second box is left as well.
    widget("cmdInit")->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(left, (QStringList{QStringLiteral("txtAddURL"), QStringLiteral("txtAvoid")}));
}

TEST_F(WindowTest, AKeyThatTheKeyPressHandlerCancelsNeverReachesTheBox) {
    QList<int> keys;
    // The handler sees characters, not Qt key codes: Enter arrives as 13.
    t.screen.txtSearch.onKeyPress = [&keys](int& key) {
        keys.append(key);
        // Writing 0 cancels the key. Of a, x, b and Enter the handler sees all four, while the box
        // ends up with "ab".
        if (key == 'x') key = 0;
    };
    QTest::keyClicks(widget("txtSearch"), QStringLiteral("axb"));
    QTest::keyClick(widget("txtSearch"), Qt::Key_Return);
    EXPECT_EQ(keys, (QList<int>{'a', 'x', 'b', 13}));
    EXPECT_EQ(widget<QLineEdit>("txtSearch")->text(), QStringLiteral("ab"));
    // The control is checked besides the widget, since a cancelled key must not be left in either.
    EXPECT_EQ(t.screen.txtSearch.text(), QStringLiteral("ab"));
}

TEST_F(WindowTest, EnterInTheDomainStoresItAndThenRunsGoTo) {
    QStringList clicked;
    // Must come before the handler of cmdInit is set below, as it replaces the handlers of all
    // buttons. The list then stays empty unless a button other than cmdInit is clicked.
    RecordButtonClicks(t.screen, clicked);
    QString storedAtGoTo;
    t.screen.cmdInit.onClick = [this, &storedAtGoTo] {
        // Read inside the handler to prove the order: had GoTo run before the domain was stored,
        // this would give "<absent>".
        storedAtGoTo = t.settings.Read(QStringLiteral("vosTarnwick"), QStringLiteral("Main"),
                                       QStringLiteral("Domain"), QStringLiteral("<absent>"));
    };
    // Emptied first, so that what is typed is the whole text of the box.
    t.screen.txtStartUrl.setText(QString());
    ShowNow(t.screen.txtStartUrl);
    auto* domain = widget<QLineEdit>("txtStartUrl");
    QTest::keyClicks(domain, QStringLiteral("shop.test"));
    // Typing alone stores nothing yet, so the value seen in the handler must come from Enter.
    EXPECT_FALSE(t.settings.Contains(QStringLiteral("vosTarnwick"), QStringLiteral("Main"),
                                     QStringLiteral("Domain")));

    QSignalSpy returns(domain, &QLineEdit::returnPressed);
    QTest::keyClick(domain, Qt::Key_Return);
    EXPECT_EQ(storedAtGoTo, QStringLiteral("shop.test"));
    // The key was used up before the line edit acted on it; otherwise Enter would have raised this
    // signal too.
    EXPECT_EQ(returns.count(), 0);
    EXPECT_EQ(domain->text(), QStringLiteral("shop.test"));
    EXPECT_TRUE(clicked.isEmpty());  // no button but GoTo
}

TEST_F(WindowTest, LeavingTheReportPathEnablesBothWritersForMoreThanFourCharacters) {
    activate();
    auto* path = widget<QLineEdit>("txtReportPath");
    struct Case {
        const char* typed;
        bool enabled;
    };
    // The order matters: four characters are one too few, five enable both buttons, and the empty
    // path must disable them again.
    for (const Case& c : {Case{"abcd", false}, Case{"abcde", true}, Case{"", false}}) {
        path->setFocus(Qt::OtherFocusReason);
        path->selectAll();
        // Deletes the old path explicitly, because typing the empty text of the last case would
        // not replace the selection.
        QTest::keyClick(path, Qt::Key_Delete);
        QTest::keyClicks(path, QString::fromLatin1(c.typed));
        // Leaving the box is what sets the buttons, so the focus moves away before they are read
        // and returns at the start of the next round.
        widget("txtSearch")->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(widget("cmdWriteReport")->isEnabled(), c.enabled) << c.typed;
        EXPECT_EQ(widget("cmdSiteXML")->isEnabled(), c.enabled) << c.typed;
    }
}

TEST_F(WindowTest, EnterInAnyOtherBoxStartsNothing) {
    QStringList clicked;
    // With recording handlers in place, a button that took Enter as its own would show up in the
    // list.
    RecordButtonClicks(t.screen, clicked);
    for (const char* name : {"txtSearch", "txtCache", "txtReportPath", "txtAddURL"})
        QTest::keyClick(widget(name), Qt::Key_Return);
    EXPECT_TRUE(clicked.isEmpty());
}

TEST_F(WindowTest, AHandlersWritesShowWhenItReturns) {
    // The handler asks for no repaint, and the test handles no events after the click: the widgets
    // must be up to date when click() returns.
    t.screen.cmdCrawlOne.onClick = [this] {
        t.screen.txtTitle.setText(QStringLiteral("Home"));
        t.screen.lstSpidered.append(QStringLiteral("http://shop.test/"));
        t.screen.chkReady.setChecked(true);
    };
    widget<QAbstractButton>("cmdCrawlOne")->click();
    EXPECT_EQ(widget<QLineEdit>("txtTitle")->text(), QStringLiteral("Home"));
    EXPECT_EQ(widget<QAbstractItemView>("lstSpidered")->model()->rowCount(), 1);
    EXPECT_TRUE(widget<QCheckBox>("chkReady")->isChecked());
}

TEST_F(WindowTest, ARepaintShowsTheNewStateAtOnceWithoutTheEventLoop) {
    window->show();
    // A window that is not yet on the screen gets no paint events, so nothing could be counted
    // before this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* url = widget<QLineEdit>("txtURL");
    PaintCounter painted(url);

    t.screen.txtURL.setText(QStringLiteral("http://shop.test/a"));
    EXPECT_EQ(url->text(), QString());  // not yet: the handler has not asked for it
    t.screen.txtURL.repaint();
    EXPECT_EQ(url->text(), QStringLiteral("http://shop.test/a"));
    // No events were handled since the counter was installed, so this paint came from within
    // repaint() itself. Qt may paint more than once, hence the lower bound.
    EXPECT_GE(painted.paints, 1);

    // Within the same frame, the list waits for the next or for the event loop.
    t.screen.lstUnspidered.append(QStringLiteral("http://shop.test/b"));
    ShowNow(t.screen.lstUnspidered);
    EXPECT_EQ(widget<QAbstractItemView>("lstUnspidered")->model()->rowCount(), 1);
}

// Counts the paints of a list and those that found its first row not laid out.
class ListPaints : public QObject {
public:
    explicit ListPaints(QAbstractItemView* view) : view_(view) {
        // An item view paints its rows on its viewport, so the filter sits there, while the rows
        // are looked up through the view.
        view->viewport()->installEventFilter(this);
    }
    int paints = 0;
    int blank = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        ++paints;
        // The point lies in the first row once the rows are laid out. A list without rows counts
        // as blank too, so the tests must fill the list before it is painted.
        if (!view_->indexAt(QPoint(2, 2)).isValid()) ++blank;
        return false;
    }

private:
    // Not owned: the view must outlive this counter.
    QAbstractItemView* view_;
};

TEST_F(WindowTest, DuringALongHandlerTheWindowIsDrawnAtMostOnceAFrameAndListsShowTheirRows) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* url = widget<QLineEdit>("txtURL");
    PaintCounter painted(url);
    ListPaints queue(widget<QAbstractItemView>("lstUnspidered"));
    qint64 elapsedMs = 0;
    t.screen.cmdCrawlOne.onClick = [this, &elapsedMs] {
        QElapsedTimer clock;
        clock.start();
        // As "Crawl all" refills the queue after each page: hundreds of rows, then more.
        for (int page = 0; page < 300; ++page) {
            t.screen.txtURL.setText(QStringLiteral("http://shop.test/%1").arg(page));
            t.screen.txtURL.repaint();
            t.screen.lstUnspidered.clear();
            // The list grows from 150 rows in the first pass to 449 in the last, so a paint
            // between refill and layout would be noticed as blank.
            for (int i = 0; i < 150 + page; ++i)
                t.screen.lstUnspidered.append(
                    QStringLiteral("http://shop.test/%1/%2").arg(page).arg(i));
            t.screen.lstUnspidered.repaint();
        }
        // Taken inside the handler, so it covers the loop but not the update that follows when the
        // handler returns.
        elapsedMs = clock.elapsed();
    };
    widget<QAbstractButton>("cmdCrawlOne")->click();
    // The last text must show even if its own repaint fell within a frame and was put off.
    EXPECT_EQ(url->text(), QStringLiteral("http://shop.test/299"));
    // One frame is 16 ms: the first repaint draws at once, the rest at most once a frame.
    EXPECT_GE(painted.paints, 1);
    // The bound follows the measured time, so a slow machine does not break it. In 160 ms at most
    // 10 + 2 = 12 paints may come from the 300 repaints; the 2 covers the rounded division and a
    // paint outside the measured time.
    EXPECT_LE(painted.paints, elapsedMs / 16 + 2) << elapsedMs << " ms";
    EXPECT_GE(queue.paints, 1);
    EXPECT_EQ(queue.blank, 0) << "of " << queue.paints << " paints";
}

TEST_F(WindowTest, AListThatGrewGetsRowsInsertedAndARefilledListIsReset) {
    QAbstractItemModel* model = widget<QAbstractItemView>("lstFail")->model();
    // The spies start on the empty model, so the first fill is counted.
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);

    t.screen.lstFail.append(QStringLiteral("http://shop.test/x"));
    t.screen.lstFail.append(QStringLiteral("http://shop.test/y"));
    ShowNow(t.screen.lstFail);
    // Two lines were appended before the repaint, yet they arrive as one insertion.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(model->data(model->index(1, 0)).toString(), QStringLiteral("http://shop.test/y"));

    // The view knows x and y, and the list now holds z alone. That is no growth at the end, so the
    // model has to start over.
    t.screen.lstFail.clear();
    t.screen.lstFail.append(QStringLiteral("http://shop.test/z"));
    ShowNow(t.screen.lstFail);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), QStringLiteral("http://shop.test/z"));
}

TEST_F(WindowTest, AMirrorThatLostItsHeadGetsThoseRowsRemovedAndTheNewOnesInserted) {
    for (const char* url : {"http://a/", "http://b/", "http://c/"})
        t.screen.lstUnspidered.append(QString::fromLatin1(url));
    // The three rows are shown before the spies exist, so this first fill is not counted.
    ShowNow(t.screen.lstUnspidered);
    QAbstractItemModel* model = widget<QAbstractItemView>("lstUnspidered")->model();
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);

    // From a, b, c this leaves c, d: one removal of the first two rows and an insertion at the
    // end, with c kept in place.
    t.screen.lstUnspidered.removeFront(2);
    t.screen.lstUnspidered.append(QStringLiteral("http://d/"));
    ShowNow(t.screen.lstUnspidered);
    EXPECT_EQ(removed.count(), 1);
    // A reset would end with the same rows, but it makes a Qt view lose its selection, so the kind
    // of change is checked too.
    EXPECT_EQ(reset.count(), 0);
    // Asserted, not just expected, because the lines below read both rows.
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), QStringLiteral("http://c/"));
    EXPECT_EQ(model->data(model->index(1, 0)).toString(), QStringLiteral("http://d/"));
}

TEST_F(WindowTest, AListOfAHundredThousandLinesKeepsThemAll) {
    window->show();
    for (int i = 0; i < 100000; ++i)
        t.screen.lstUnspidered.append(QStringLiteral("http://shop.test/%1").arg(i));
    ShowNow(t.screen.lstUnspidered);
    QAbstractItemModel* model = widget<QAbstractItemView>("lstUnspidered")->model();
    // The count is far beyond 65535, the largest unsigned 16-bit value. The last row is read as
    // well, since a right count does not prove right contents.
    ASSERT_EQ(model->rowCount(), 100000);
    EXPECT_EQ(model->data(model->index(99999, 0)).toString(),
              QStringLiteral("http://shop.test/99999"));
}

TEST_F(WindowTest, TheSelectedLineIsTheSameInTheListAndItsView) {
    for (const char* url : {"http://a/", "http://b/", "http://c/"})
        t.screen.lstUnspidered.append(QString::fromLatin1(url));
    // The model must hold the rows first, or index(1, 0) below would be invalid and select
    // nothing.
    ShowNow(t.screen.lstUnspidered);
    auto* view = widget<QAbstractItemView>("lstUnspidered");
    // From the view to the list: the selection must arrive at once, with no repaint and no event
    // handled in between.
    view->selectionModel()->select(view->model()->index(1, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(t.screen.lstUnspidered.selectedIndex(), 1);

    // From the list to the view, which needs a repaint. Row 1 must also be deselected, as the list
    // has one selected line at most.
    t.screen.lstUnspidered.setSelectedIndex(2);
    ShowNow(t.screen.lstUnspidered);
    EXPECT_TRUE(view->selectionModel()->isRowSelected(2, QModelIndex()));
    EXPECT_FALSE(view->selectionModel()->isRowSelected(1, QModelIndex()));
}

TEST_F(WindowTest, ACrawlEndedByTheEnginesUrlLimitSaysSo) {
    t.spider.pages[QStringLiteral("http://www.example.com/")] =
        FakePage{QStringLiteral("<html><body>home</body></html>"), {}, {},   {},
                 {QStringLiteral("http://www.example.com/a")},     {}, false};
    t.screen.txtStartUrl.setText(QStringLiteral("www.example.com"));
    window->show();
    widget<QAbstractButton>("cmdInit")->click();
    t.spider.onCrawlNextPage = [this] {
        if (t.spider.crawled == 0) return;
        t.spider.stoppedAtUrlLimit = true;
        t.spider.notices = {QStringLiteral("the crawl stopped once it knew 2 URLs (its limit: 2)")};
        t.spider.queue.clear();
    };
    widget<QAbstractButton>("cmdWholeWeb")->click();
    const QList<QMessageBox*> boxes = window->findChildren<QMessageBox*>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first()->text(),
              QStringLiteral("The crawl stopped once it knew 2 URLs (its limit: 2)."));
    // Crawling on says nothing more: the limit was told when it was reached.
    widget<QAbstractButton>("cmdWholeWeb")->click();
    EXPECT_EQ(window->findChildren<QMessageBox*>().size(), 1);
}

TEST_F(WindowTest, AProblemShowsInAMessageThatDoesNotBlock) {
    window->show();
    // A message that ran its own event loop would hang the test here, with nobody to close it.
    t.screen.ShowProblem(QStringLiteral("The report could not be written."));
    // The box is looked for among the children of the window while it is still open; exactly one
    // may exist.
    const QList<QMessageBox*> boxes = window->findChildren<QMessageBox*>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first()->isVisible());
    // A modal message would keep the user from the window until it was closed.
    EXPECT_EQ(boxes.first()->windowModality(), Qt::NonModal);
    EXPECT_EQ(boxes.first()->text(), QStringLiteral("The report could not be written."));
}

}  // namespace
}  // namespace tarnwick::testing
