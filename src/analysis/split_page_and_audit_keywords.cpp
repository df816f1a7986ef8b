#include "analysis/split_page_and_audit_keywords.h"

#include "ui/main_screen.h"

namespace tarnwick {

void SplitPageAndAuditKeywords(MainScreen& screen) { (void)screen; }

}  // namespace tarnwick
