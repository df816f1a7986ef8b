/*
 * Swaps in a Qt message handler for the guard's lifetime: ordinary messages are queued, and a
 * fatal one prints the no-display text and ends the process. The destructor restores the earlier
 * handler, then prints the queue. Handler and queue are file-wide, so guards must not nest.
 */
#include "app/display_guard.h"

#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "app/headless_run.h"

namespace tarnwick {

namespace {

QtMessageHandler previousHandler = nullptr;
QStringList heldMessages;

void HoldOrEnd(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        heldMessages.append(message);
        return;
    }
    std::fputs(NoDisplayText().toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    // Ends the process before Qt can go on to abort(), and runs no destructors, so the held
    // messages are dropped.
    std::_Exit(ExitUsage);
}

}  // namespace

QString NoDisplayText() {
    return QStringLiteral(
        "tarnwick: there is no display to open the window on (no X or Wayland server could be "
        "reached, or Qt has no platform plugin for it); to crawl without a window, run "
        "tarnwick --crawl DOMAIN (see tarnwick --help).\n");
}

DisplayGuard::DisplayGuard() {
    heldMessages.clear();
    previousHandler = qInstallMessageHandler(HoldOrEnd);
}

DisplayGuard::~DisplayGuard() {
    qInstallMessageHandler(previousHandler);
    for (const QString& message : heldMessages)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    heldMessages.clear();
}

}  // namespace tarnwick
