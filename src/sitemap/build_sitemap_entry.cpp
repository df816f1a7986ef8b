#include "sitemap/build_sitemap_entry.h"

#include "ui/main_screen.h"

namespace tarnwick {

void BuildSitemapEntry(MainScreen& screen) { (void)screen; }

}  // namespace tarnwick
