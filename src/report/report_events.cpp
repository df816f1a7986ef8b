#include "report/report_events.h"

#include "ui/main_screen.h"

namespace tarnwick {

void BindReportEvents(MainScreen& screen) { (void)screen; }

}  // namespace tarnwick
