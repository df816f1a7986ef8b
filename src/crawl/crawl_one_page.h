#pragma once

namespace tarnwick {

class MainScreen;

// The page step: the engine crawls the next queued URL, the window mirrors the engine's lists,
// and the page goes through the analysis and sitemap stages. A failure anywhere ends the step
// at once, without a message; its closing repaints still run, and it never throws.
void CrawlOnePage(MainScreen& screen);

}  // namespace tarnwick
