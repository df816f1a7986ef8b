// The keyboard works as the platform expects: the focus starts in the domain box, and Enter or
// Space on a focused button clicks it.

#include <QAbstractButton>
#include <QLineEdit>

#include "window_fixture.h"

namespace tarnwick::testing {
namespace {

TEST_F(WindowTest, TheWindowOpensWithTheFocusInTheDomainBoxAndTypingReplacesTheDomain) {
    activate();
    ASSERT_EQ(QApplication::focusWidget(), widget("txtStartUrl"));
    QTest::keyClicks(nullptr, QStringLiteral("shop.test"));
    EXPECT_EQ(t.screen.txtStartUrl.text(), QStringLiteral("shop.test"));
}

TEST_F(WindowTest, EnterOrSpaceOnAFocusedButtonClicksIt) {
    activate();
    int clicks = 0;
    t.screen.cmdPortSpidered.onClick = [&clicks] { ++clicks; };
    auto* button = widget<QAbstractButton>("cmdPortSpidered");
    button->setFocus(Qt::TabFocusReason);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) QTest::keyClick(button, key);
    EXPECT_EQ(clicks, 3);
}

}  // namespace
}  // namespace tarnwick::testing
