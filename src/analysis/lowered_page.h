#pragma once

#include <QString>
#include <QStringView>
#include <any>
#include <optional>

#include "analysis/page_findings.h"

namespace tarnwick {

// The page text lower-cased once for its page step, for every stage that reads it blind to
// case: the split, the keyword audit, the search and the meta reader. Lower-casing keeps the
// length, so its head and body are PageHead and PageBody lower-cased.
struct LoweredPage {
    QString text;
    qsizetype bodyStart = -1;  // where the first "<body" starts, from 0; -1 when there is none

    QStringView head() const { return QStringView(text).first(bodyStart < 0 ? 0 : bodyStart); }
    QStringView body() const {
        return bodyStart < 0 ? QStringView() : QStringView(text).sliced(bodyStart);
    }
};

LoweredPage LowerCasePage(const QString& page);

// The page cut at its first "<body": PageHead and PageBody.
struct PageSplit {
    QString head;
    QString body;
};

// What the engine's worker makes of a page during "Crawl all": the page lowered, and the keyword
// audit's misses and the search hits for the engine's keywords and the settings given, and the
// snippet.
struct PreparedPage {
    QString source;
    LoweredPage lowered;
    QString keywords = {};
    PageSettings settings = {};
    std::optional<QStringList> misses = {};
    SearchHits hits = {};
    QString snippet = {};                 // for a page without a description
    std::optional<PageSplit> split = {};  // none for a page without "<body"
};
PreparedPage PreparePage(const QString& page, const QString& keywords = QString(),
                         const PageSettings& settings = PageSettings());
// The prepared page when it was made from this very text (the same characters in memory, so
// nothing can have changed it since), else nullptr.
const PreparedPage* PreparedFor(const QString& page, const std::any& prepared);
const PreparedPage* PreparedFor(const QString& page, const PreparedPage* prepared);
// The prepared page's lowered text when it was made from this very text, else the page lowered
// now.
LoweredPage PreparedOrLowered(const QString& page, const std::any& prepared);
LoweredPage PreparedOrLowered(const QString& page, const PreparedPage* prepared);

}  // namespace tarnwick
