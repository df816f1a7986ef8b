/*
 * Wires the report buttons to their handlers. Each handler holds just a pointer to the screen, so
 * lists and boxes are read at the moment of the click, and the screen must outlive the handlers.
 */
#include "report/report_events.h"

#include "report/browse_records.h"
#include "report/copy_extended_records.h"
#include "report/copy_list_to_portal.h"
#include "report/write_domain_report.h"
#include "ui/main_screen.h"

namespace tarnwick {

void BindReportEvents(MainScreen& screen) {
    MainScreen* s = &screen;
    // The stamp comes from the default argument, which is evaluated in each call, so every click
    // gets a fresh time.
    screen.cmdWriteReport.onClick = [s] { WriteDomainReport(*s); };
    screen.cmdPortSpidered.onClick = [s] { CopyListToPortal(*s, s->lstSpidered); };
    screen.cmdPortOutlink.onClick = [s] { CopyListToPortal(*s, s->lstOutbound); };
    screen.cmdPortFindUrl.onClick = [s] { CopyListToPortal(*s, s->lstFound); };
    screen.cmdPortFailure.onClick = [s] { CopyListToPortal(*s, s->lstFail); };
    screen.cmdPortProblem.onClick = [s] { CopyListToPortal(*s, s->lstProblem); };
    screen.cmdCopyExtended.onClick = [s] { CopyExtendedRecords(*s); };
    screen.cmdSpinU.onClick = [s] { ShowPreviousRecord(*s); };
    screen.cmdSpinD.onClick = [s] { ShowNextRecord(*s); };
}

}  // namespace tarnwick
