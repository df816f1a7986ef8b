/*
 * Builds the scripted chain site, logs the repaints of a window's controls and turns the window's
 * state into comparable lines. The repaint log and the state picture walk the same three control
 * tables, so a control added to a table is covered by both. The log hooks itself into the screen's
 * controls when built and unhooks when destroyed, so it has to go before the screen does. A
 * CrawlTest begins with the crawl handlers bound; StartCrawl then presses cmdInit and drops the
 * calls this made, so that spider.calls starts with the test's own action.
 */
#include "crawl_fixture.h"

#include <array>

#include "crawl/crawl_events.h"

namespace tarnwick::testing {

namespace {

// A template so that one table serves both callers: RepaintLog passes a mutable screen and gets
// ListBox*, WindowState passes a const one and gets const ListBox*. The order here is the order of
// the lines in WindowState.
template <typename Screen>
auto ListsOf(Screen& s) {
    return std::array{&s.lstPageTitle, &s.lstProblem,    &s.lstFail,      &s.lstFound,
                      &s.lstSpidered,  &s.lstUnspidered, &s.lstOutbound,  &s.lstPageData,
                      &s.lstDescribe,  &s.lstIgnore,     &s.lstReference, &s.lstMapXml};
}

template <typename Screen>
auto TextBoxesOf(Screen& s) {
    return std::array{&s.txtListIndex,   &s.txtReportPath,  &s.txtMustMatch, &s.txtAvoidCnt,
                      &s.txtAvoid,       &s.txtStringCnt,   &s.txtKeywords,  &s.txtAddURL,
                      &s.txtFailCount,   &s.txtPortal,      &s.txtCache,     &s.txtSearch,
                      &s.txtOutCount,    &s.txtDoCount,     &s.txtDidCount,  &s.txtURL,
                      &s.txtHTML,        &s.txtStartUrl,    &s.txtTitle,     &s.txtSearchLink,
                      &s.txtKeyErrorCnt, &s.txtOutLinkEdit, &s.txtSearchOut, &s.txtPageLimit};
}

template <typename Screen>
auto CheckBoxesOf(Screen& s) {
    return std::array{&s.chkKeyMatch, &s.chkCache, &s.chkQuery,
                      &s.chkReading,  &s.chkReady, &s.chkLimit};
}

}  // namespace

QString SiteUrl(const QString& path) { return QStringLiteral("http://www.example.com/") + path; }

QString PageHtml(const QString& title) {
    return QStringLiteral("<html><head><title>%1</title></head><body><p>%1</p></body></html>")
        .arg(title);
}

QString ChainUrl(int page) {
    return page == 0 ? SiteUrl() : SiteUrl(QStringLiteral("p%1").arg(page));
}

void AddChainSite(FakeSpider& spider, int count) {
    for (int page = 0; page < count; ++page) {
        FakePage& p = spider.pages[ChainUrl(page)];
        p.title = QStringLiteral("Page %1").arg(page);
        p.html = PageHtml(p.title);
        p.keywords = QStringLiteral("page");
        // The last page gets no link, which ends the chain: with count 3, page 0 links to /p1, /p1
        // to /p2, and /p2 to nothing.
        if (page + 1 < count) p.links = {ChainUrl(page + 1)};
    }
}

class RepaintLog::Listener : public ControlView {
public:
    // checkBox is null for lists and text boxes; a non-null one selects the "name:value" form,
    // with the value read at the moment of the repaint.
    Listener(RepaintLog& log, const Control& control, const CheckBox* checkBox)
        : log_(log), control_(control), checkBox_(checkBox) {}
    void stateChanged() override {}
    void repaintNow() override {
        log_.names.append(checkBox_ == nullptr
                              ? control_.name()
                              : control_.name() + u':' + QString::number(checkBox_->value()));
    }

private:
    RepaintLog& log_;
    const Control& control_;
    const CheckBox* checkBox_;
};

RepaintLog::RepaintLog(MainScreen& screen) {
    const auto watch = [this](Control& control, const CheckBox* checkBox) {
        // The control keeps a pointer to its listener, so listeners must not move: a deque leaves
        // existing elements in place on emplace_back, where a vector could relocate them.
        listeners_.emplace_back(*this, control, checkBox);
        control.setRepaintListener(&listeners_.back());
        controls_.push_back(&control);
    };
    for (ListBox* list : ListsOf(screen)) watch(*list, nullptr);
    for (TextBox* box : TextBoxesOf(screen)) watch(*box, nullptr);
    for (CheckBox* box : CheckBoxesOf(screen)) watch(*box, box);
}

RepaintLog::~RepaintLog() {
    // This runs before listeners_ is destroyed, so no control is left pointing at a dead listener.
    for (Control* control : controls_) control->setRepaintListener(nullptr);
}

QStringList WindowState(const MainScreen& screen) {
    QStringList state;
    for (const ListBox* list : ListsOf(screen)) {
        QStringList lines;
        for (int32_t i = 0; i < list->count(); ++i) lines.append(list->line(i));
        // The selected index is part of the picture, so two lists with equal lines but different
        // selections compare as different.
        state.append(QStringLiteral("%1=[%2] selected %3")
                         .arg(list->name(), lines.join(u'|'))
                         .arg(list->selectedIndex()));
    }
    for (const TextBox* box : TextBoxesOf(screen)) state.append(box->name() + u'=' + box->text());
    for (const CheckBox* box : CheckBoxesOf(screen))
        state.append(box->name() + u'=' + QString::number(box->value()));
    state.append(QStringLiteral("PageHead=") + screen.PageHead().toString());
    state.append(QStringLiteral("PageBody=") + screen.PageBody().toString());
    state.append(QStringLiteral("HaltCrawl=") + QString::number(screen.HaltCrawl));
    return state;
}

CrawlTest::CrawlTest() {
    BindCrawlEvents(screen);
    screen.onProblem = [this](const QString& message) { problems.append(message); };
}

void CrawlTest::StartCrawl() {
    screen.cmdInit.click();
    spider.calls.clear();
}

}  // namespace tarnwick::testing
