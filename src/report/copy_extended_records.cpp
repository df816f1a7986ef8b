/*
 * Builds the text from three lists joined by index, with the page data list setting the count,
 * then replaces the copy box's content in one go.
 */
#include "report/copy_extended_records.h"

#include "report/portal_text.h"
#include "ui/main_screen.h"

namespace tarnwick {

void CopyExtendedRecords(MainScreen& screen) {
    QString text;
    for (int32_t i = 0; i < screen.lstPageData.count(); ++i) {
        AppendPortalLine(text, screen.lstSpidered.line(i));
        AppendPortalLine(text, screen.lstPageData.line(i));
        AppendPortalLine(text, screen.lstDescribe.line(i));
    }
    screen.txtPortal.setText(text);
}

}  // namespace tarnwick
