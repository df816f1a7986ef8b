#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "engine/http/engine_settings.h"

namespace tarnwick {

class Spider;

// The window's engine, made with the settings that the settings file gives.
using WindowSpiderFactory = std::function<std::unique_ptr<Spider>(const EngineSettings&)>;

// Opens the window over the engine that `makeSpider` builds and the user's settings (which also
// say how the crawls reach a site; a 401 of the crawl's own site asks for a sign-in) and runs it
// until it is closed. With a screenshot file, saves a picture of the window as it opens instead,
// and ends. With a domain to crawl, clicks "ReCrawl" on it once the window has been painted,
// prints how long that took, and ends. Both keep the user's settings untouched. Without a
// display, or with an engine that cannot start, it says so (the latter in a message box) and
// ends with status 2 or 1.
int RunWindow(int& argc, char** argv, const WindowSpiderFactory& makeSpider,
              const QString& screenshotFile, const QString& windowCrawlDomain);

}  // namespace tarnwick
