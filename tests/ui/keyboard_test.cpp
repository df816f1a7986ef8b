// The keyboard works as the platform expects: the focus starts in the domain box, Enter or Space
// on a focused button clicks it, Tab leaves a list that arrows move through, and a whole crawl and
// both writes need no mouse.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "window_fixture.h"

namespace tarnwick::testing {
namespace {

class KeyboardTest : public WindowTest {
protected:
    static std::string focused() {
        const QWidget* at = QApplication::focusWidget();
        return at != nullptr ? at->objectName().toStdString() : std::string();
    }

    // Presses `key` until the focus is on `name`; every press must move the focus, and the
    // focus must reach `name` before it has been round the window.
    void moveFocusTo(const char* name, Qt::Key key = Qt::Key_Tab) {
        for (int presses = 0; presses < 100 && focused() != name; ++presses) {
            const std::string from = focused();
            QTest::keyClick(QApplication::focusWidget(), key);
            ASSERT_NE(focused(), from) << "the focus stays in " << from;
        }
        ASSERT_EQ(focused(), name);
    }

    // A site of three pages, with two links that fail and two out of the domain: after a crawl,
    // the outbound, crawled and failed lists on the way to the writers hold two rows or more.
    void addSite() {
        FakePage home;
        home.html = QStringLiteral("<body>home</body>");
        home.links = {QStringLiteral("http://site.test/a.html"),
                      QStringLiteral("http://site.test/b.html"),
                      QStringLiteral("http://site.test/gone.html"),
                      QStringLiteral("http://site.test/lost.html")};
        home.outbound = {QStringLiteral("http://one.example/"),
                         QStringLiteral("http://two.example/")};
        t.spider.pages.insert(QStringLiteral("http://site.test/"), home);
        for (const char* page : {"a", "b"}) {
            FakePage p;
            p.html = QStringLiteral("<body>page</body>");
            t.spider.pages.insert(
                QStringLiteral("http://site.test/%1.html").arg(QLatin1String(page)), p);
        }
    }
};

TEST_F(KeyboardTest, TheWindowOpensWithTheFocusInTheDomainBoxAndTypingReplacesTheDomain) {
    activate();
    ASSERT_EQ(QApplication::focusWidget(), widget("txtStartUrl"));
    QTest::keyClicks(nullptr, QStringLiteral("shop.test"));
    EXPECT_EQ(t.screen.txtStartUrl.text(), QStringLiteral("shop.test"));
}

TEST_F(KeyboardTest, EnterOrSpaceOnAFocusedButtonClicksIt) {
    activate();
    int clicks = 0;
    t.screen.cmdPortSpidered.onClick = [&clicks] { ++clicks; };
    auto* button = widget<QAbstractButton>("cmdPortSpidered");
    button->setFocus(Qt::TabFocusReason);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) QTest::keyClick(button, key);
    EXPECT_EQ(clicks, 3);

    // Space ticks a check box and raises its Click; arrows choose among the option buttons.
    QList<int> ticks;
    t.screen.chkQuery.onClick = [this, &ticks] { ticks.append(t.screen.chkQuery.value()); };
    widget("chkQuery")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(widget("chkQuery"), Qt::Key_Space);
    QTest::keyClick(widget("chkQuery"), Qt::Key_Space);
    EXPECT_EQ(ticks, (QList<int>{1, 0}));
    widget("optNorm")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(widget("optNorm"), Qt::Key_Right);
    EXPECT_TRUE(t.screen.optMax.checked());
    EXPECT_FALSE(t.screen.optNorm.checked());
}

TEST_F(KeyboardTest, ArrowsMoveAListsRowAndTabOrShiftTabLeavesTheList) {
    activate();
    for (const char* url : {"http://a/", "http://b/", "http://c/"})
        t.screen.lstSpidered.append(QString::fromLatin1(url));
    t.screen.lstSpidered.repaint();
    QApplication::processEvents();
    auto* list = widget<QAbstractItemView>("lstSpidered");

    for (const auto& [key, next] :
         {std::pair{Qt::Key_Tab, "chkReady"}, std::pair{Qt::Key_Backtab, "lstUnspidered"}}) {
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentIndex().row(), 2);
        EXPECT_EQ(t.screen.lstSpidered.selectedIndex(), 2);
        QTest::keyClick(list, key);
        EXPECT_EQ(focused(), next);
        EXPECT_EQ(list->currentIndex().row(), 2);
    }
}

TEST_F(KeyboardTest, AWholeCrawlAndBothWritesNeedOnlyTheKeyboard) {
    addSite();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    activate();

    // The domain, and Enter for GoTo.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("site.test"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(t.screen.lstUnspidered.count(), 1);

    // Crawl all, by Space.
    ASSERT_NO_FATAL_FAILURE(moveFocusTo("cmdWholeWeb"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_EQ(t.screen.lstSpidered.count(), 3);
    ASSERT_EQ(t.screen.lstFail.count(), 2);

    // The report path: leaving it by Tab enables the writer that follows it, and lands there.
    ASSERT_NO_FATAL_FAILURE(moveFocusTo("txtReportPath"));
    QTest::keyClicks(QApplication::focusWidget(), folder.filePath(QStringLiteral("r_")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focused(), "cmdWriteReport");
    ASSERT_NO_FATAL_FAILURE(moveFocusTo("cmdWriteReport"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("r_sit.txt"))));

    // The sitemap, by Enter.
    ASSERT_NO_FATAL_FAILURE(moveFocusTo("cmdSiteXML"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("r_sit.xml"))));

    // And back through the full lists to the crawl's buttons.
    ASSERT_NO_FATAL_FAILURE(moveFocusTo("cmdWholeWeb", Qt::Key_Backtab));
    ASSERT_NO_FATAL_FAILURE(moveFocusTo("cmdInit", Qt::Key_Backtab));
}

}  // namespace
}  // namespace tarnwick::testing
