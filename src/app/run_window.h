#pragma once

#include <QString>

namespace tarnwick {

// Opens the window over the engine and the user's settings and runs it until it is closed.
// With a screenshot file, saves a picture of the window as it opens instead, and ends. With a
// domain to crawl, clicks "ReCrawl" on it once the window has been painted, prints how long
// that took, and ends. Both keep the user's settings untouched.
int RunWindow(int& argc, char** argv, const QString& screenshotFile,
              const QString& windowCrawlDomain);

}  // namespace tarnwick
