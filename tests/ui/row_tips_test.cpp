// A row whose text does not fit its list is drawn with its start and its end and shows whole in
// its tooltip, and a failed link tells why it failed and where it was found. The two-line lists
// keep both rows in sight.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QToolTip>

#include "window_fixture.h"

namespace tarnwick::testing {
namespace {

class RowTipTest : public WindowTest {
protected:
    RowTipTest() {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The tooltip that hovering over `row` of `list` shows, after a repaint of the list.
    QString tipOf(ListBox& list, int row) {
        list.repaint();
        QApplication::processEvents();
        auto* view = widget<QAbstractItemView>(list.name().toLatin1().constData());
        const QRect place = view->visualRect(view->model()->index(row, 0));
        EXPECT_TRUE(place.isValid()) << "row " << row << " is not laid out";
        QToolTip::hideText();
        QHelpEvent hover(QEvent::ToolTip, place.center(),
                         view->viewport()->mapToGlobal(place.center()));
        QApplication::sendEvent(view->viewport(), &hover);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

TEST_F(RowTipTest, ARowTooLongForItsListShowsWholeInItsTip) {
    const QString title = QStringLiteral(":: Title=") + QString(80, u'w');
    t.screen.lstPageTitle.append(QStringLiteral(":: Title=Home"));
    t.screen.lstPageTitle.append(title);
    EXPECT_EQ(tipOf(t.screen.lstPageTitle, 1), title);
    // A row that fits shows the list's own tip, where it has one.
    t.screen.lstSpidered.append(QStringLiteral("http://a/"));
    EXPECT_EQ(tipOf(t.screen.lstSpidered, 0), QStringLiteral("URLs crawled since last Init."));
}

TEST_F(RowTipTest, LongRowsThatDifferAtTheirEndsAreDrawnApartAndKeepTheirWholeText) {
    QStringList hits;
    for (int page = 1; page <= 9; ++page)
        hits.append(
            QStringLiteral("lighthouse in http://127.0.0.1:18423/docs/page-%1.html").arg(page));
    for (const QString& hit : hits) t.screen.lstFound.append(hit);
    EXPECT_EQ(tipOf(t.screen.lstFound, 8), hits[8]);

    auto* view = widget<QAbstractItemView>("lstFound");
    const QImage drawn = view->viewport()->grab().toImage();
    const qreal scale = drawn.devicePixelRatio();
    QList<QImage> rows;
    for (int row = 0; row < hits.size(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        EXPECT_EQ(index.data(Qt::DisplayRole).toString(), hits[row]);
        const QRect place = view->visualRect(index);
        const QImage shown =
            drawn.copy(QRectF(place.topLeft() * scale, place.size() * scale).toRect());
        EXPECT_FALSE(rows.contains(shown)) << "row " << row << " is drawn as one before it";
        rows.append(shown);
    }
}

TEST_F(RowTipTest, AFailedRowTellsWhyItFailedAndWhereItWasFound) {
    FakePage home;
    home.html = QStringLiteral("<body>home</body>");
    home.links = {QStringLiteral("http://site.test/gone.html"),
                  QStringLiteral("http://site.test/down.html"),
                  QStringLiteral("http://site.test/") + QString(60, u'x')};
    t.spider.pages.insert(QStringLiteral("http://site.test/"), home);
    t.screen.txtStartUrl.setText(QStringLiteral("site.test"));
    widget<QAbstractButton>("cmdInit")->click();
    widget<QAbstractButton>("cmdWholeWeb")->click();
    ASSERT_EQ(t.screen.lstFail.count(), 3);
    for (int i = 0; i < 3; ++i) t.spider.failedReferrers[i] = QStringLiteral("http://site.test/");
    t.spider.failedReasons = {QStringLiteral("404 Not Found"),
                              QStringLiteral("connection refused")};
    t.spider.failedStatuses = {404, 0, 500};

    const QString foundOn = QStringLiteral(" \u2014 found on http://site.test/");
    EXPECT_EQ(tipOf(t.screen.lstFail, 0), QStringLiteral("404 Not Found") + foundOn);
    EXPECT_EQ(tipOf(t.screen.lstFail, 1), QStringLiteral("connection refused") + foundOn);
    // Without the engine's words, the status; a URL too long for the list comes first.
    EXPECT_EQ(tipOf(t.screen.lstFail, 2),
              t.screen.lstFail.line(2) + QStringLiteral("\nHTTP status 500") + foundOn);
}

TEST_F(RowTipTest, TheTwoLineListsShowBothRowsUnderALongOne) {
    for (const char* name : {"lstPageTitle", "lstPageData", "lstDescribe", "lstMapXml"}) {
        auto* list = dynamic_cast<ListBox*>(t.screen.FindControl(QString::fromLatin1(name)));
        list->append(QString(200, u'w'));
        list->append(QStringLiteral("second"));
        list->repaint();
        QApplication::processEvents();
        auto* view = widget<QAbstractItemView>(name);
        EXPECT_FALSE(view->horizontalScrollBar()->isVisible()) << name;
        const QRect second = view->visualRect(view->model()->index(1, 0));
        EXPECT_LE(second.bottom(), view->viewport()->height()) << name;
    }
}

// Where a check box draws its caption, in the window.
QRect CaptionPlace(QCheckBox* box) {
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect contents = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    const QFontMetrics metrics = box->fontMetrics();
    QRect text(0, 0, metrics.horizontalAdvance(box->text()), metrics.height());
    text.moveTopLeft({contents.left(), contents.center().y() - metrics.height() / 2});
    return text.translated(box->pos());
}

TEST_F(RowTipTest, EveryCheckBoxCaptionMeantToFitShowsWhole) {
    for (QCheckBox* box : window->findChildren<QCheckBox*>()) {
        if (box->objectName() == u"chkKeyMatch") continue;  // "Check1": Label17 names it
        const QRect caption = CaptionPlace(box);
        EXPECT_LE(caption.right(), box->geometry().right()) << box->objectName().toStdString();
        // Nor does a box or a list beside it cover the caption's end ("Limit" beside the page
        // limit); labels and check boxes draw nothing but their text.
        for (QWidget* other : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (qobject_cast<QLabel*>(other) != nullptr ||
                qobject_cast<QCheckBox*>(other) != nullptr)
                continue;
            EXPECT_FALSE(other->geometry().intersects(caption))
                << box->objectName().toStdString() << " under "
                << other->objectName().toStdString();
        }
    }
}

}  // namespace
}  // namespace tarnwick::testing
