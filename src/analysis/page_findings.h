#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace tarnwick {

// The settings of the window that the keyword audit and the search read. "Crawl all" drops
// input while it runs, so a worker may use the values taken as it starts.
struct PageSettings {
    bool auditKeywords = false;  // chkKeyMatch
    QString search;              // txtSearch
};

// The keywords of the engine's keyword list that the lower-cased body lacks, trimmed and
// lower-cased, in the order of the list; nothing when the audit leaves the page alone (switched
// off, or a list of fewer than 3 characters).
std::optional<QStringList> KeywordMisses(const QString& keywords, bool auditOn,
                                         QStringView lowerBody);

// Where the search text counts as found: its first occurrence starts after position 1.
struct SearchHits {
    bool head = false;
    bool body = false;
};
SearchHits FindSearchText(const QString& text, QStringView head, QStringView body,
                          QStringView lowerHead, QStringView lowerBody);

}  // namespace tarnwick
