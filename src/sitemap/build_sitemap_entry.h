#pragma once

namespace tarnwick {

class MainScreen;

// Step 11 of the page step: appends the page's sitemap fragment, read from the meta tags of
// PageHead, to lstMapXml. Never fails.
void BuildSitemapEntry(MainScreen& screen);

}  // namespace tarnwick
