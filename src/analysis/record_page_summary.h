#pragma once

#include <QString>
#include <QStringView>
#include <limits>

namespace tarnwick {

class MainScreen;

// What the snippet line shows of a page body without a description.
QString FindSnippet(QStringView body);

// Step 10 of the page step: appends the page's URL, keywords line, description or snippet line
// and title line to the page-record lists; every value is read before the first append.
// `snippet` is FindSnippet of PageBody.
void RecordPageSummary(MainScreen& screen, const QString& snippet);

// The page text without its tags: each tag's ">" and each tab, line feed and carriage return
// outside tags become ".". The walk stops once `limit` characters are out; since the output
// depends on the text from the left only, that is the first `limit` characters of the whole.
QString TextOutsideTags(QStringView text, qsizetype limit = std::numeric_limits<qsizetype>::max());

}  // namespace tarnwick
