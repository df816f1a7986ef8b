#pragma once

#include <QString>

#include "export/crawl_document.h"

namespace tarnwick {

// The crawl's JSON document (WriteCrawlDocument) held whole.
QString CrawlJson(const MainScreen& screen, const CrawlFacts& facts, const CrawlRun& run,
                  JsonLayout layout = JsonLayout::Lines,
                  JsonEscaping escaping = JsonEscaping::Plain,
                  DocumentReader reader = DocumentReader::Script);

}  // namespace tarnwick
