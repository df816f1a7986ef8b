#include "sitemap/sitemap_events.h"

#include "ui/main_screen.h"

namespace tarnwick {

void BindSitemapEvents(MainScreen& screen) { (void)screen; }

}  // namespace tarnwick
