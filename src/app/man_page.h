#pragma once

#include <QString>

namespace tarnwick {

// The manual page's roff source: `page` with its lines "@OPTIONS@" and "@EXIT_STATUS@" filled
// from the tables that --help prints, and "@VERSION@" with the version text.
QString ManPage(const QString& page);

}  // namespace tarnwick
