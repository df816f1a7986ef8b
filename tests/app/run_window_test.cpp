// The window over an engine that cannot start: a message box says why, and the program ends
// with the failure status instead of opening the window.

#include "app/run_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "engine/spider.h"
#include "engine/spider_error.h"
#include "support/qt_printers.h"

namespace tarnwick {
namespace {

QString shownText;

// Runs as the window's application object is built: closes the first message box it finds,
// keeping its text, and otherwise ends the application, so the test never waits on a window.
void AnswerTheFirstMessageBox() {
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shownText = box->text();
            box->done(QMessageBox::Ok);
        } else {
            QApplication::exit(99);
        }
    });
}
Q_COREAPP_STARTUP_FUNCTION(AnswerTheFirstMessageBox)

TEST(RunWindow, AnEngineThatCannotStartIsToldInAMessageBox) {
    char name[] = "tarnwick";
    char* argv[] = {name, nullptr};
    int argc = 1;
    const int status = RunWindow(
        argc, argv,
        [](const EngineSettings&) -> std::unique_ptr<Spider> {
            throw SpiderError(QStringLiteral("The network library could not start."));
        },
        QString(), QString());
    EXPECT_EQ(status, 1);
    EXPECT_EQ(shownText, QStringLiteral("The crawler could not start (The network library could "
                                        "not start), so nothing can be crawled."));
}

}  // namespace
}  // namespace tarnwick
