#include "ui/qt/main_window.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <stdexcept>

#include "engine/spider_abilities.h"
#include "ui/main_screen.h"
#include "ui/qt/crawl_input_gate.h"
#include "ui/qt/layout_widgets.h"
#include "ui/qt/link_tips.h"
#include "ui/qt/text_box_events.h"
#include "ui/qt/window_looks.h"
#include "ui/window_layout.h"

namespace tarnwick {
namespace {

template <typename ControlType>
ControlType& ControlNamed(MainScreen& screen, QStringView name) {
    // The cast gives null both for a null result and for a control of another type, so either
    // mismatch between layout and screen throws here, while the window is being built.
    auto* control = dynamic_cast<ControlType*>(screen.FindControl(name));
    if (control == nullptr)
        throw std::logic_error("the window's layout names a control that the screen lacks: " +
                               name.toString().toStdString());
    return *control;
}

// The commands that crawl, and may run for minutes: GoTo (which reads robots.txt), "Crawl 1",
// "Crawl all" and "ReCrawl".
bool CrawlsPages(QStringView button) {
    return button == u"cmdInit" || button == u"cmdCrawlOne" || button == u"cmdWholeWeb" ||
           button == u"cmdReCrawl";
}

}  // namespace

MainWindow::MainWindow(MainScreen& screen)
    : screen_(screen),
      queue_(this),
      textBoxEvents_(std::make_unique<TextBoxEvents>(*this)),
      crawlInput_(std::make_unique<CrawlInputGate>(*this, screen, queue_)) {
    const WindowLayout& window = MainWindowLayout();
    setObjectName(window.name.toString());
    setFont(WindowFont());
    setWindowIcon(WindowIcon());
    // The controls keep their places whatever the window's size; there is no layout manager.
    resize(TwipsToPixels(window.clientWidth), TwipsToPixels(window.clientHeight));

    bindings_.push_back(std::make_unique<CaptionBinding>(queue_, screen_.frmMainScreen, *this));
    for (const ControlLayout& layout : MainWindowControls())
        bindControl(layout, MakeLayoutWidget(layout, this));
    followTabOrder();
    // The first sync comes before the Load event, so the widgets already match their controls when
    // that handler starts.
    for (const auto& binding : bindings_) binding->syncNow();

    // Set before Load runs, so that a problem raised by that handler reaches showProblem().
    screen_.onProblem = [this](const QString& message) { showProblem(message); };
    runEvent([this] { screen_.frmMainScreen.load(); });
    // As a dialog opens: the focused box's text selected, so that typing replaces it.
    if (auto* first = qobject_cast<QLineEdit*>(focusWidget())) first->selectAll();
}

// After this body the members go in reverse order of declaration, so the bindings are gone before
// the queue they were given; the child widgets go last, with the QWidget base.
MainWindow::~MainWindow() {
    // Widgets that lose the focus while the window goes away raise no more events.
    closing_ = true;
    // The callback holds a pointer to this window, and the screen may live on after it.
    screen_.onProblem = nullptr;
}

void MainWindow::runEvent(const std::function<void()>& handler) {
    // An event that arrives while a handler runs is dropped, not kept for later.
    if (closing_ || handlerRunning_) return;
    handlerRunning_ = true;
    queue_.setHandlerRunning(true);
    handler();
    if (std::optional<QString> problem = screen_.Settings.TakeProblem())
        screen_.ShowProblem(*problem);
    queue_.setHandlerRunning(false);
    queue_.flush();
    // Cleared after the flush: a signal that a widget raises while it is being updated still finds
    // the flag set and starts no handler.
    handlerRunning_ = false;
}

void MainWindow::runCrawlCommand(const std::function<void()>& handler) {
    if (closing_ || handlerRunning_) return;
    SpiderAbilities* more = AbilitiesOf(screen_.Spider1);
    const bool limitedBefore = more && more->StoppedAtUrlLimit();
    if (crawlInput_->run([this, &handler] { runEvent(handler); })) {
        close();
        return;
    }
    // The engine ends a crawl that reaches its most URLs by emptying its queue: the lists
    // alone would look like a site crawled to its end.
    if (more && !limitedBefore && more->StoppedAtUrlLimit()) showProblem(EngineNotices(*more));
}

QString MainWindow::EngineNotices(SpiderAbilities& engine) {
    QStringList told;
    for (QString notice = engine.TakeNotice(); !notice.isEmpty(); notice = engine.TakeNotice()) {
        notice[0] = notice[0].toUpper();
        told.append(notice.endsWith(u'.') ? notice : notice + u'.');
    }
    return told.join(u' ');
}

// The static casts below rely on MakeLayoutWidget() making, for each kind, the widget type named
// here. The control's own type is checked by ControlNamed().
void MainWindow::bindControl(const ControlLayout& layout, QWidget* widget) {
    switch (layout.kind) {
        case ControlKind::CommandButton: {
            auto& button = ControlNamed<CommandButton>(screen_, layout.name);
            bindings_.push_back(std::make_unique<WidgetBinding>(queue_, button, *widget));
            const bool crawls = CrawlsPages(layout.name);
            QObject::connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, this,
                             [this, &button, crawls] {
                                 const auto click = [&button] { button.click(); };
                                 crawls ? runCrawlCommand(click) : runEvent(click);
                             });
            break;
        }
        case ControlKind::TextBox: {
            auto& box = ControlNamed<TextBox>(screen_, layout.name);
            // A text box may be shown by a one-line or a many-line widget; the widget's real type
            // picks the binding.
            if (auto* edit = qobject_cast<QLineEdit*>(widget))
                bindings_.push_back(std::make_unique<LineEditBinding>(queue_, box, *edit));
            else
                bindings_.push_back(std::make_unique<PlainTextBinding>(
                    queue_, box, *static_cast<QPlainTextEdit*>(widget)));
            // Enter in the domain box runs GoTo.
            textBoxEvents_->watch(
                widget, box,
                layout.name == u"txtStartUrl" ? EnterKey::Crawls : EnterKey::RunsHandler);
            break;
        }
        case ControlKind::ListBox: {
            auto& list = ControlNamed<ListBox>(screen_, layout.name);
            auto binding = std::make_unique<ListBinding>(queue_, list,
                                                         *static_cast<QAbstractItemView*>(widget));
            // LinkTip() returns an empty function for a list without link facts, which then gets
            // no row tip.
            if (ListBoxModel::RowTip tip = LinkTip(screen_, list))
                binding->setRowTip(std::move(tip));
            bindings_.push_back(std::move(binding));
            break;
        }
        case ControlKind::CheckBox: {
            auto& box = ControlNamed<CheckBox>(screen_, layout.name);
            auto* check = static_cast<QCheckBox*>(widget);
            bindings_.push_back(std::make_unique<CheckBinding>(queue_, box, *check));
            // Clicked is the user's alone; a handler setting the value raises no Click.
            QObject::connect(check, &QCheckBox::clicked, this,
                             [this, &box] { runEvent([&box] { box.click(); }); });
            break;
        }
        case ControlKind::OptionButton:
            bindings_.push_back(std::make_unique<OptionBinding>(
                queue_, ControlNamed<OptionButton>(screen_, layout.name),
                *static_cast<QRadioButton*>(widget)));
            break;
        // These get no binding, and their widgets keep what MakeLayoutWidget() gave them.
        case ControlKind::Label:
        case ControlKind::Line:
            break;
    }
}

// Links neighbours in pairs: for names A, B and C it sets A before B, then B before C. A name
// without a widget, or whose widget takes no Tab focus, is skipped and leaves `previous` alone, so
// if B is skipped, A is linked to C. The first widget accepted gets the focus.
void MainWindow::followTabOrder() {
    QWidget* previous = nullptr;
    for (QStringView name : MainWindowTabOrder()) {
        auto* widget = findChild<QWidget*>(name.toString(), Qt::FindDirectChildrenOnly);
        if (widget == nullptr || !(widget->focusPolicy() & Qt::TabFocus)) continue;
        if (previous != nullptr)
            setTabOrder(previous, widget);
        else
            widget->setFocus(Qt::OtherFocusReason);  // the window opens with the focus here
        previous = widget;
    }
}

void MainWindow::showProblem(const QString& message) {
    // A message raised while the window is built waits until the window shows, so that it is
    // not hidden behind it.
    if (!isVisible()) {
        problemsBeforeShow_.append(message);
        return;
    }
    openProblemBox(message);
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The list is emptied as it is taken, so showing the window again does not repeat old
    // messages.
    const QStringList waiting = std::exchange(problemsBeforeShow_, {});
    // The zero timer opens the boxes when control is back in the event loop, after this show event
    // is done. With `this` as context, Qt drops the call if the window is destroyed first.
    for (const QString& message : waiting)
        QTimer::singleShot(0, this, [this, message] { openProblemBox(message); });
}

void MainWindow::openProblemBox(const QString& message) {
    // Not modal: a crawl in progress goes on, and the user closes the message when it suits.
    auto* box =
        new QMessageBox(QMessageBox::Warning, windowTitle(), message, QMessageBox::Ok, this);
    // The box outlives this method, since show() returns at once: it deletes itself when closed,
    // or goes with its parent window if still open.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

}  // namespace tarnwick
