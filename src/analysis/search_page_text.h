#pragma once

#include <QString>
#include <QStringView>

namespace tarnwick {

class MainScreen;

// Where the search text counts as found: its first occurrence starts after position 1.
struct SearchFindings {
    bool head = false;
    bool body = false;
};

// Whether a search for `text` reads the lower-cased head and body: one with no capital letter
// and no blank at either end is blind to case.
bool SearchReadsLowerCase(const QString& text);

// Looks for `text` in a page's head and body; `lowerHead` and `lowerBody` are the two
// lower-cased, read only where SearchReadsLowerCase.
SearchFindings FindSearchText(const QString& text, QStringView head, QStringView body,
                              QStringView lowerHead, QStringView lowerBody);

// Step 9 of the page step, with what was found for the text of txtSearch in PageHead and
// PageBody: lists the hits in lstFound.
void SearchPageText(MainScreen& screen, const SearchFindings& found);

}  // namespace tarnwick
