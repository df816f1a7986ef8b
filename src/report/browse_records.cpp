#include "report/browse_records.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "common/text_rules.h"
#include "report/portal_text.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

// The whole number a box shows: the number at the start of its text, halves to even.
long long BoxNumber(const TextBox& box) { return RoundHalfEven(LeadingNumber(box.text())); }

// An index typed far outside the lists reads as empty, like any line a list does not have.
const QString& EntryAt(const ListBox& list, long long index) {
    const long long lastIndex = std::numeric_limits<int32_t>::max();
    return list.line(static_cast<int32_t>(std::clamp(index, -1LL, lastIndex)));
}

void StepTo(MainScreen& screen, long long index) {
    screen.txtListIndex.setText(DecimalText(index));
    QString text;
    AppendPortalLine(text, EntryAt(screen.lstSpidered, index));
    AppendPortalLine(text, EntryAt(screen.lstPageTitle, index));
    AppendPortalLine(text, EntryAt(screen.lstPageData, index));
    AppendPortalLine(text, EntryAt(screen.lstMapXml, index));
    AppendPortalLine(text, EntryAt(screen.lstDescribe, index));
    screen.txtPortal.setText(text);
}

}  // namespace

void ShowPreviousRecord(MainScreen& screen) {
    // The test is on the text: "00" or " 0" still steps back, to -1.
    if (screen.txtListIndex.text() == u"0") return;
    StepTo(screen, BoxNumber(screen.txtListIndex) - 1);
}

void ShowNextRecord(MainScreen& screen) {
    // The count is compared as it reads, fraction included; only the index is rounded.
    const double recordCount = LeadingNumber(screen.txtDidCount.text());
    const long long index = BoxNumber(screen.txtListIndex);
    if (static_cast<double>(index) < recordCount - 1) StepTo(screen, index + 1);
}

}  // namespace tarnwick
