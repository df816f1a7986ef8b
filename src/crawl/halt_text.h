#pragma once

#include <QString>

namespace tarnwick {

// Whether a halt box's text stops "Crawl all" at `url`: the whole text as typed, anywhere in
// the URL, letter case significant. An empty box never halts.
bool HaltTextMatches(const QString& haltText, const QString& url);

}  // namespace tarnwick
