#pragma once

// What the page step finds in a page for its analysis and sitemap stages: a pure function of the
// page text, the engine's keywords and two settings of the window, found during "Crawl all" on
// the engine's worker that read the page, else in the step itself.

#include <QString>
#include <memory>
#include <optional>

#include "analysis/search_page_text.h"
#include "analysis/split_page_and_audit_keywords.h"

namespace tarnwick {

class MainScreen;

// The settings of the window that the keyword audit and the search read.
struct PageSettings {
    bool auditKeywords = false;  // chkKeyMatch
    QString search;              // txtSearch

    bool operator==(const PageSettings&) const = default;
};

// What the findings are made from.
struct PageInputs {
    QString text;      // txtHTML
    QString keywords;  // the engine's PageKeywords
    PageSettings settings;

    bool operator==(const PageInputs&) const = default;
};

// What stages 8 to 11 show of one page, and what it was found for.
struct PageFindings {
    PageInputs madeFor;
    std::optional<PageSplit> split = {};  // none: the text has no "<body", and the step ends there
    std::optional<QStringList> keywordMisses = {};
    SearchFindings search = {};
    QString snippet = {};
    QString sitemapFragment = {};
};

PageSettings PageSettingsOf(const MainScreen& screen);
// This page step's inputs; reading the keywords may throw the engine's SpiderError.
PageInputs PageStepInputs(MainScreen& screen);

PageFindings FindPageFindings(PageInputs inputs);

// `made` when it was made for these very inputs, else the inputs' findings made now.
std::shared_ptr<const PageFindings> FindingsFor(std::shared_ptr<const PageFindings> made,
                                                PageInputs inputs);

// Steps 8 to 11 of the page step: the analysis and sitemap stages show the findings, in their
// order. False, with nothing shown, for a page text without "<body"; throws where a stage
// fails. Either ends the page step there.
bool ApplyPageFindings(MainScreen& screen, const PageFindings& findings);

}  // namespace tarnwick
