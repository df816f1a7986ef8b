#pragma once

#include <QHash>
#include <QObject>

class QKeyEvent;

namespace tarnwick {

class MainWindow;
class TextBox;

// Whether Enter in a box may start a crawl, which takes no other input while it runs.
enum class EnterKey { RunsHandler, Crawls };

// Delivers a text box's LostFocus and KeyPress events from its widget. A key that the
// KeyPress handler cancels never reaches the widget.
class TextBoxEvents : public QObject {
public:
    explicit TextBoxEvents(MainWindow& window) : window_(window) {}

    void watch(QObject* widget, TextBox& box, EnterKey enter);

    // The character code a key press types (13 for Enter), or 0 for a key that types none.
    static int KeyAscii(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainWindow& window_;
    QHash<QObject*, TextBox*> boxes_;
    QObject* crawlsOnEnter_ = nullptr;
};

}  // namespace tarnwick
