#pragma once

namespace tarnwick {

class MainScreen;

// The Click of cmdCopyXml: puts every page record's URL and sitemap fragment, noindex pages
// included, into txtPortal as a url list in XML form.
void CopyUrlList(MainScreen& screen);

}  // namespace tarnwick
