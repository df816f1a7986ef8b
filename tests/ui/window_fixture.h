#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "events/window_events.h"
#include "support/test_screen.h"
#include "ui/qt/main_window.h"

namespace tarnwick::testing {

// The window over a scripted engine and an in-memory store, its events bound as the program
// binds them.
class WindowTest : public ::testing::Test {
protected:
    WindowTest() {
        BindWindowEvents(t.screen);
        window = std::make_unique<MainWindow>(t.screen);
    }

    template <typename WidgetType = QWidget>
    WidgetType* widget(const char* name) {
        auto* found = window->findChild<WidgetType*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Shows the window and gives it the keyboard, as a user's click on it would.
    void activate() {
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    TestScreen t;
    std::unique_ptr<MainWindow> window;
};

}  // namespace tarnwick::testing
