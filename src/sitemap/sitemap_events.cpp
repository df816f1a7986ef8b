/*
 * Connects two sitemap buttons to their handlers; the lambdas hold the screen by reference, so it
 * must outlive them.
 */
#include "sitemap/sitemap_events.h"

#include "sitemap/copy_url_list.h"
#include "sitemap/write_sitemap_file.h"
#include "ui/main_screen.h"

namespace tarnwick {

void BindSitemapEvents(MainScreen& screen) {
    screen.cmdSiteXML.onClick = [&screen] { WriteSitemapFile(screen); };
    screen.cmdCopyXml.onClick = [&screen] { CopyUrlList(screen); };
}

}  // namespace tarnwick
