#pragma once

#include <QString>

#include "common/stamp_text.h"

namespace tarnwick {

class MainScreen;

// The Click of cmdWriteReport: writes the crawl's report, at the level that optMin, optNorm and
// optMax choose, to the report path + the first 3 characters of the start domain + ".txt".
// `stamp` is the harvest time that the report names, taken when the button is clicked.
void WriteDomainReport(MainScreen& screen, const QString& stamp = StampText());

}  // namespace tarnwick
