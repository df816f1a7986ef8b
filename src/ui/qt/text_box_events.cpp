/*
 * Filters the events of the watched widgets and turns focus losses and key presses into calls on
 * the matching TextBox, each made through the MainWindow. The handler runs before the widget sees
 * the key, so its answer decides whether the key goes on.
 */
#include "ui/qt/text_box_events.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "ui/qt/main_window.h"
#include "ui/text_box.h"

namespace tarnwick {

void TextBoxEvents::watch(QObject* widget, TextBox& box, EnterKey enter) {
    boxes_.insert(widget, &box);
    // Holds one widget, so a second box registered with Crawls takes over from the first.
    if (enter == EnterKey::Crawls) crawlsOnEnter_ = widget;
    widget->installEventFilter(this);
}

int TextBoxEvents::KeyAscii(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) return 13;
    // Tab moves the focus; it types nothing into a box.
    if (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab) return 0;
    const QString text = event.text();
    return text.isEmpty() ? 0 : text.at(0).unicode();
}

bool TextBoxEvents::eventFilter(QObject* watched, QEvent* event) {
    TextBox* box = boxes_.value(watched);
    if (box == nullptr) return false;
    if (event->type() == QEvent::FocusOut) {
        // Leaving the program's window, or opening a menu, does not leave the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            window_.runEvent([box] { box->lostFocus(); });
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = KeyAscii(*static_cast<QKeyEvent*>(event));
        if (key == 0) return false;
        // Starts as the key, so a press that did not run would let it through. It is captured by
        // reference, so the handler must finish before the call returns.
        int passed = key;
        const auto press = [box, key, &passed] { passed = box->keyPress(key); };
        if (key == 13 && watched == crawlsOnEnter_)
            window_.runCrawlCommand(press);
        else
            window_.runEvent(press);
        return passed == 0;
    }
    return false;
}

}  // namespace tarnwick
