/*
 * Joins a list's entries in memory and then overwrites the copy box, which an empty list leaves
 * empty.
 */
#include "report/copy_list_to_portal.h"

#include "report/portal_text.h"
#include "ui/main_screen.h"

namespace tarnwick {

void CopyListToPortal(MainScreen& screen, const ListBox& list) {
    QString text;
    for (int32_t i = 0; i < list.count(); ++i) AppendPortalLine(text, list.line(i));
    screen.txtPortal.setText(text);
}

}  // namespace tarnwick
