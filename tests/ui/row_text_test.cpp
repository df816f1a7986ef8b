// A row too long for its list keeps its start and its end, and never runs past the list's edge.

#include "ui/qt/row_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QSet>

#include "support/qt_printers.h"

namespace tarnwick::testing {
namespace {

constexpr char16_t Ellipsis = u'\u2026';

TEST(ShownRowText, ARowThatFitsShowsWholeOnOneLine) {
    const QFontMetrics metrics(QApplication::font());
    EXPECT_EQ(ShownRowText(QStringLiteral("http://a/"), metrics, 300), QStringLiteral("http://a/"));
    EXPECT_EQ(ShownRowText(QStringLiteral("two\r\nlines"), metrics, 300),
              QStringLiteral("two  lines"));
}

TEST(ShownRowText, ALongRowKeepsItsStartAndItsEndWithinTheWidth) {
    const QFontMetrics metrics(QApplication::font());
    const QString hit = QStringLiteral("lighthouse in http://127.0.0.1:18423/docs/guide/page-");
    const struct {
        const char* name;
        QString text;
        QString start;
        QString end;
        int width;
    } cases[] = {
        {"a search hit", hit + QStringLiteral("7.html"), QStringLiteral("light"),
         QStringLiteral("7.html"), 170},
        {"a row of a megabyte",
         QStringLiteral("start") + QString(1 << 20, u'x') + QStringLiteral("end"),
         QStringLiteral("start"), QStringLiteral("end"), 170},
        {"line breaks in the cut parts",
         QStringLiteral("one\nline") + QString(300, u'y') + QStringLiteral("last\nline"),
         QStringLiteral("one line"), QStringLiteral("last line"), 200},
        {"U+009C, which the ellipsis reads as a list of texts",
         QStringLiteral("first") + QString(30, u'z') + QChar(0x9c) + QString(30, u'z') +
             QStringLiteral("second"),
         QStringLiteral("first"), QStringLiteral("second"), 170},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = ShownRowText(c.text, metrics, c.width);
        EXPECT_TRUE(shown.startsWith(c.start)) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(c.end)) << shown.toStdString();
        EXPECT_TRUE(shown.contains(Ellipsis)) << shown.toStdString();
        EXPECT_LE(metrics.horizontalAdvance(shown), c.width);
    }
}

TEST(ShownRowText, RowsThatDifferOnlyAtTheirEndsShowApart) {
    const QFontMetrics metrics(QApplication::font());
    QSet<QString> shown;
    for (int page = 1; page <= 9; ++page)
        shown.insert(ShownRowText(
            QStringLiteral("lighthouse in http://127.0.0.1:18423/docs/page-%1.html").arg(page),
            metrics, 170));
    EXPECT_EQ(shown.size(), 9);
}

TEST(ShownRowText, ANarrowListShowsNothingWiderThanItself) {
    const QFontMetrics metrics(QApplication::font());
    for (int width : {0, 1, 8})
        EXPECT_LE(metrics.horizontalAdvance(ShownRowText(QString(50, u'w'), metrics, width)), width)
            << width;
}

}  // namespace
}  // namespace tarnwick::testing
