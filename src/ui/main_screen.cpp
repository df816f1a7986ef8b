/*
 * Sets up the window's state so that it works with or without a view, and lets others find a
 * control by name and report a problem. The constructor registers the controls first, because
 * filling in the layout's default texts looks them up through FindControl. It then ties three
 * record lists to the engine's facts, which are asked at each append to those lists.
 */
#include "ui/main_screen.h"

#include <cstdio>

#include "common/text_rules.h"
#include "engine/crawl_facts.h"
#include "engine/spider_abilities.h"
#include "ui/window_layout.h"

namespace tarnwick {

// controls_ points at members of this very object, which is one reason it cannot be copied. A new
// control must be added to this list too, or FindControl does not see it.
MainScreen::MainScreen(Spider& spider, SettingsStore& settings)
    : Spider1(spider),
      Settings(settings),
      controls_{
          &cmdSpinU,       &cmdSpinD,       &cmdCopyXml,       &cmdSiteXML,     &cmdWriteReport,
          &cmdPortProblem, &cmdPortFailure, &cmdPortFindUrl,   &cmdPortOutlink, &cmdPortSpidered,
          &cmdWholeWeb,    &cmdInit,        &cmdCrawlOne,      &cmdSkipQ,       &cmdCopyExtended,
          &cmdIsRef,       &cmdIgnore,      &cmdClearOutLists, &cmdReCrawl,     &txtListIndex,
          &txtReportPath,  &txtMustMatch,   &txtAvoidCnt,      &txtAvoid,       &txtStringCnt,
          &txtKeywords,    &txtAddURL,      &txtFailCount,     &txtPortal,      &txtCache,
          &txtSearch,      &txtOutCount,    &txtDoCount,       &txtDidCount,    &txtURL,
          &txtHTML,        &txtStartUrl,    &txtTitle,         &txtSearchLink,  &txtKeyErrorCnt,
          &txtOutLinkEdit, &txtSearchOut,   &txtPageLimit,     &lstPageTitle,   &lstProblem,
          &lstFail,        &lstFound,       &lstSpidered,      &lstUnspidered,  &lstOutbound,
          &lstPageData,    &lstDescribe,    &lstIgnore,        &lstReference,   &lstMapXml,
          &chkKeyMatch,    &chkCache,       &chkQuery,         &chkReading,     &chkReady,
          &chkLimit,       &optMin,         &optNorm,          &optMax} {
    // The window opens as its layout draws it: the design caption and the default texts.
    frmMainScreen.setCaption(MainWindowLayout().designCaption.toString());
    for (const ControlLayout& layout : MainWindowControls()) {
        if (layout.kind != ControlKind::TextBox || layout.caption.isEmpty()) continue;
        // A layout name with no control, or with a control of another type, gives a null pointer
        // here and is skipped.
        if (auto* box = dynamic_cast<TextBox*>(FindControl(layout.name)))
            box->setText(layout.caption.toString());
    }
    OptionButton::MakeGroup({&optMin, &optNorm, &optMax});
    optNorm.setChecked(true);
    // The record lists show texts that the engine's facts keep for the page just read.
    const auto lastPageText = [this](PageTextKind part) {
        // Runs at each append, so the facts are looked up afresh and no pointer to them is held
        // between pages. An engine without abilities or facts yields a default SharedPageText.
        return [this, part] {
            SpiderAbilities* more = AbilitiesOf(Spider1);
            const CrawlFacts* facts = more == nullptr ? nullptr : more->FactsSoFar();
            return facts == nullptr ? SharedPageText() : facts->LastPageText(part);
        };
    };
    lstPageTitle.shareTexts(lastPageText(PageTextKind::Title));
    lstPageData.shareTexts(lastPageText(PageTextKind::Keywords));
    lstDescribe.shareTexts(lastPageText(PageTextKind::Description));
}

// Names must match exactly, case included.
Control* MainScreen::FindControl(QStringView name) const {
    for (Control* control : controls_)
        if (control->name() == name) return control;
    return nullptr;
}

void MainScreen::ShowProblem(const QString& message) {
    if (onProblem) {
        onProblem(message);
        return;
    }
    // The message is an argument and not the format, so a "%" in it prints as it stands.
    std::fprintf(stderr, "%s\n", PlainLine(message).toLocal8Bit().constData());
}

}  // namespace tarnwick
