#pragma once

// What the tests of the two sitemap writers share: three recorded pages, the golden outputs
// and a real XML parse of what was written.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "page_step_driver.h"

namespace tarnwick::testing {

// The time in the comment of a written file, for exact comparisons.
QDateTime FixedStamp();

// Records, through the page step, a page with all three hints, a page marked noindex and a
// page without hints whose URL needs escaping.
void RecordThreePages(TestScreen& t);

// The bytes of a file of tests/sitemap/fixtures, or of any file.
QByteArray Golden(const QString& name);
QByteArray ReadAll(const QString& path);

// The text of every <loc> element in document order, as an XML parser reads it; nothing when
// the text is not well-formed XML.
std::optional<QStringList> ParsedLocations(const QByteArray& xml);

// The same for every element of the given name.
std::optional<QStringList> ParsedTexts(const QByteArray& xml, const QByteArray& element);

}  // namespace tarnwick::testing
