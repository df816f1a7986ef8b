/*
 * Runs WriteCrawlDocument into a JsonWriter that lives for this call and returns the text gathered
 * in it.
 */
#include "testing/export/crawl_json.h"

namespace tarnwick {

QString CrawlJson(const MainScreen& screen, const CrawlFacts& facts, const CrawlRun& run,
                  JsonLayout layout, JsonEscaping escaping, DocumentReader reader) {
    JsonWriter json(layout, escaping);
    WriteCrawlDocument(json, screen, facts, run, reader);
    return json.text();
}

}  // namespace tarnwick
