#include "analysis/search_page_text.h"

#include "ui/main_screen.h"

namespace tarnwick {

void SearchPageText(MainScreen& screen) { (void)screen; }

}  // namespace tarnwick
