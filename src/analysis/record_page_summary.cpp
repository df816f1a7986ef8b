#include "analysis/record_page_summary.h"

#include "ui/main_screen.h"

namespace tarnwick {

void RecordPageSummary(MainScreen& screen) { (void)screen; }

QString TextOutsideTags(const QString& text) { return text; }

}  // namespace tarnwick
