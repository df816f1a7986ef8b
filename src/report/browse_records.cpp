#include "report/browse_records.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "common/text_rules.h"
#include "report/portal_text.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

// An index typed far outside the lists reads as empty, like any line a list does not have.
QString EntryAt(const ListBox& list, long long index) {
    const long long lastIndex = std::numeric_limits<int32_t>::max();
    return list.line(static_cast<int32_t>(std::clamp(index, -1LL, lastIndex)));
}

// The box gets the number as it is, fraction included; only the record shown is rounded, from
// the number as the box now reads.
void StepTo(MainScreen& screen, double number) {
    screen.txtListIndex.setText(NumberText(number));
    const long long index = RoundHalfEven(LeadingNumber(screen.txtListIndex.text()));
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
    StepTo(screen, LeadingNumber(screen.txtListIndex.text()) - 1);
}

void ShowNextRecord(MainScreen& screen) {
    // Both numbers are compared as they read, fractions included.
    const double recordCount = LeadingNumber(screen.txtDidCount.text());
    const double index = LeadingNumber(screen.txtListIndex.text());
    if (index < recordCount - 1) StepTo(screen, index + 1);
}

}  // namespace tarnwick
