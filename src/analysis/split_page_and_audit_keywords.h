#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

#include "ui/page_split.h"

namespace tarnwick {

class MainScreen;

// The cut of `text`; none for a text without "<body", whose page step ends at the cut.
std::optional<PageSplit> FindPageSplit(const QString& text);

// Whether the keyword audit reads the page's lower-cased body: it is switched on and the list
// has at least 3 characters.
bool AuditReadsBody(const QString& keywords, bool auditOn);

// The keywords of the engine's keyword list that the lower-cased body lacks, trimmed and
// lower-cased, in the order of the list; none when the audit leaves the page alone (switched
// off, or a list of fewer than 3 characters).
std::optional<QStringList> FindKeywordMisses(const QString& keywords, bool auditOn,
                                             QStringView lowerBody);

// Step 8 of the page step, with what was found in the text of txtHTML: sets PageHead and
// PageBody and lists in lstProblem each keyword missed. Throws std::invalid_argument when the
// text had no cut.
void SplitPageAndAuditKeywords(MainScreen& screen, const std::optional<PageSplit>& split,
                               const std::optional<QStringList>& misses);

}  // namespace tarnwick
