#pragma once

#include <QString>

namespace tarnwick {

class MainScreen;

// Step 10 of the page step: appends the page's URL, keywords line, description or snippet line
// and title line to the page-record lists; every value is read before the first append.
void RecordPageSummary(MainScreen& screen);

// The page text without its tags: each tag's ">" and each tab, line feed and carriage return
// outside tags become ".".
QString TextOutsideTags(const QString& text);

}  // namespace tarnwick
