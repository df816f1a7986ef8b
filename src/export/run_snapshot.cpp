/*
 * Writes the run as a compact crawl document in memory and parses that text back into a snapshot.
 */
#include "export/run_snapshot.h"

#include <QJsonDocument>

namespace tarnwick {

CrawlSnapshot SnapshotOfRun(const MainScreen& screen, const CrawlFacts& facts,
                            const CrawlRun& run) {
    // Reset on a copy, so the caller's run keeps its changes.
    CrawlRun withoutChanges = run;
    withoutChanges.changes.reset();
    JsonWriter json(JsonLayout::Compact);
    WriteCrawlDocument(json, screen, facts, withoutChanges);
    return SnapshotOfDocument(QJsonDocument::fromJson(json.text().toUtf8()).object());
}

}  // namespace tarnwick
