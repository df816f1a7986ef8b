#pragma once

// The window frmMainScreen as a plain object: every control that holds state under its own
// name, the three fields of the crawl, and the engine. It is the only store of crawl state;
// handlers read and write it, and a view (the Qt window, or none) shows it.

#include <functional>
#include <memory>
#include <vector>

#include "common/settings_store.h"
#include "engine/spider.h"
#include "ui/check_box.h"
#include "ui/command_button.h"
#include "ui/list_box.h"
#include "ui/option_button.h"
#include "ui/page_split.h"
#include "ui/text_box.h"

namespace tarnwick {

struct MirrorMarks;

// The domain in txtStartUrl on a first run.
inline constexpr char16_t DefaultDomain[] = u"www.example.com";

// The window itself: its caption and its Load event.
class Form : public Control {
public:
    using Control::Control;

    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption) {
        caption_ = caption;
        changed();
    }

    std::function<void()> onLoad;
    void load() {
        if (onLoad) onLoad();
    }

private:
    QString caption_;
};

// What the crawl commands ask of whoever runs them (the window, the command line); a hook left
// unset is not asked.
struct CrawlHooks {
    // The runner's turn right after each page step of "Crawl all", such as a window taking the
    // input that came during it.
    std::function<void()> betweenPages;
    // Whether the user asked to stop: "Crawl all" asks after each page step, and ends there;
    // GoTo asks while it waits for robots.txt, and the crawl does not start.
    std::function<bool()> stopRequested;
};

class MainScreen {
public:
    MainScreen(Spider& spider, SettingsStore& settings);
    MainScreen(const MainScreen&) = delete;
    MainScreen& operator=(const MainScreen&) = delete;

    // Tells the user that something outside a page step went wrong; it never blocks a
    // headless run. Without a listener the message goes to stderr.
    void ShowProblem(const QString& message);
    std::function<void(const QString&)> onProblem;
    CrawlHooks crawlHooks;

    // The control of that name among those that hold state (the window itself aside), for
    // views that build themselves from the layout; nullptr when there is none.
    Control* FindControl(QStringView name) const;

    Form frmMainScreen{QStringLiteral("frmMainScreen")};

    // Command buttons.
    CommandButton cmdSpinU{QStringLiteral("cmdSpinU")};
    CommandButton cmdSpinD{QStringLiteral("cmdSpinD")};
    CommandButton cmdCopyXml{QStringLiteral("cmdCopyXml")};
    CommandButton cmdSiteXML{QStringLiteral("cmdSiteXML")};
    CommandButton cmdWriteReport{QStringLiteral("cmdWriteReport")};
    CommandButton cmdPortProblem{QStringLiteral("cmdPortProblem")};
    CommandButton cmdPortFailure{QStringLiteral("cmdPortFailure")};
    CommandButton cmdPortFindUrl{QStringLiteral("cmdPortFindUrl")};
    CommandButton cmdPortOutlink{QStringLiteral("cmdPortOutlink")};
    CommandButton cmdPortSpidered{QStringLiteral("cmdPortSpidered")};
    CommandButton cmdWholeWeb{QStringLiteral("cmdWholeWeb")};
    CommandButton cmdInit{QStringLiteral("cmdInit")};
    CommandButton cmdCrawlOne{QStringLiteral("cmdCrawlOne")};
    CommandButton cmdSkipQ{QStringLiteral("cmdSkipQ")};
    CommandButton cmdCopyExtended{QStringLiteral("cmdCopyExtended")};
    CommandButton cmdIsRef{QStringLiteral("cmdIsRef")};
    CommandButton cmdIgnore{QStringLiteral("cmdIgnore")};
    CommandButton cmdClearOutLists{QStringLiteral("cmdClearOutLists")};
    CommandButton cmdReCrawl{QStringLiteral("cmdReCrawl")};

    // Text boxes.
    TextBox txtListIndex{QStringLiteral("txtListIndex")};
    TextBox txtReportPath{QStringLiteral("txtReportPath")};
    TextBox txtMustMatch{QStringLiteral("txtMustMatch")};
    TextBox txtAvoidCnt{QStringLiteral("txtAvoidCnt")};
    TextBox txtAvoid{QStringLiteral("txtAvoid")};
    TextBox txtStringCnt{QStringLiteral("txtStringCnt")};
    TextBox txtKeywords{QStringLiteral("txtKeywords")};
    TextBox txtAddURL{QStringLiteral("txtAddURL")};
    TextBox txtFailCount{QStringLiteral("txtFailCount")};
    TextBox txtPortal{QStringLiteral("txtPortal")};
    TextBox txtCache{QStringLiteral("txtCache")};
    TextBox txtSearch{QStringLiteral("txtSearch")};
    TextBox txtOutCount{QStringLiteral("txtOutCount")};
    TextBox txtDoCount{QStringLiteral("txtDoCount")};
    TextBox txtDidCount{QStringLiteral("txtDidCount")};
    TextBox txtURL{QStringLiteral("txtURL")};
    TextBox txtHTML{QStringLiteral("txtHTML")};
    TextBox txtStartUrl{QStringLiteral("txtStartUrl")};
    TextBox txtTitle{QStringLiteral("txtTitle")};
    TextBox txtSearchLink{QStringLiteral("txtSearchLink")};
    TextBox txtKeyErrorCnt{QStringLiteral("txtKeyErrorCnt")};
    TextBox txtOutLinkEdit{QStringLiteral("txtOutLinkEdit")};
    TextBox txtSearchOut{QStringLiteral("txtSearchOut")};
    TextBox txtPageLimit{QStringLiteral("txtPageLimit")};

    // Lists.
    ListBox lstPageTitle{QStringLiteral("lstPageTitle")};
    ListBox lstProblem{QStringLiteral("lstProblem")};
    ListBox lstFail{QStringLiteral("lstFail")};
    ListBox lstFound{QStringLiteral("lstFound")};
    ListBox lstSpidered{QStringLiteral("lstSpidered")};
    ListBox lstUnspidered{QStringLiteral("lstUnspidered")};
    ListBox lstOutbound{QStringLiteral("lstOutbound")};
    ListBox lstPageData{QStringLiteral("lstPageData")};
    ListBox lstDescribe{QStringLiteral("lstDescribe")};
    ListBox lstIgnore{QStringLiteral("lstIgnore")};
    ListBox lstReference{QStringLiteral("lstReference")};
    ListBox lstMapXml{QStringLiteral("lstMapXml")};

    // Check boxes and the report-level option group.
    CheckBox chkKeyMatch{QStringLiteral("chkKeyMatch")};
    CheckBox chkCache{QStringLiteral("chkCache")};
    CheckBox chkQuery{QStringLiteral("chkQuery")};
    CheckBox chkReading{QStringLiteral("chkReading")};
    CheckBox chkReady{QStringLiteral("chkReady")};
    CheckBox chkLimit{QStringLiteral("chkLimit")};
    OptionButton optMin{QStringLiteral("optMin")};
    OptionButton optNorm{QStringLiteral("optNorm")};
    OptionButton optMax{QStringLiteral("optMax")};

    // Fields of the crawl.
    // PageHead and PageBody: the last page step's text cut at its first "<body".
    PageSplit PageParts;
    QStringView PageHead() const { return PageParts.head(); }
    QStringView PageBody() const { return PageParts.body(); }
    bool HaltCrawl = false;
    // The scheme GoTo puts before the domain for the start URL: the window always starts at
    // http://, the command line also at https:// for a site served only over https.
    QString StartScheme = QStringLiteral("http://");
    // What the user presses to stop a crawl command, as its messages name it.
    QString StopKey = QStringLiteral("Escape");

    Spider& Spider1;
    SettingsStore& Settings;
    // The crawl's notes on its mirrors of the engine's lists, which only the crawl reads.
    std::shared_ptr<MirrorMarks> mirrorMarks;

private:
    std::vector<Control*> controls_;
};

}  // namespace tarnwick
