#pragma once

// The page step of the crawl controller, cut down to what its stages need: the engine crawls
// the next queued page, its text goes to txtHTML, and stages 8 to 11 find what they show in it
// and show it in order inside one try block, so that a failing stage ends the step there.

#include <QString>
#include <QStringList>
#include <ostream>

#include "support/qt_printers.h"
#include "support/test_screen.h"

namespace tarnwick::testing {

// Scripts `page` in the engine under `url` and queues it.
void ServePage(TestScreen& t, const QString& url, const FakePage& page);

// Crawls the next queued page and runs the stages on it; false when one of them failed.
bool RunPageStep(TestScreen& t);

// ServePage and RunPageStep at once.
bool CrawlPage(TestScreen& t, const QString& url, const FakePage& page);

// The lines of a list, first to last.
QStringList Lines(const ListBox& list);

// A page of the given head and body text, with the engine's values as given.
FakePage Page(const QString& head, const QString& body, const QString& keywords = QString(),
              const QString& description = QString(), const QString& title = QString());

}  // namespace tarnwick::testing
