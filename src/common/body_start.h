#pragma once

#include <QStringView>

namespace tarnwick {

// Where a page's body starts: the position (from 1) of the first "<body" in any letter case,
// 0 when the text has none. "< body" does not count; "<bodyx" and a "<body" inside a comment
// do. The engine's reading of a page and the page step both ask this, so that a page the
// engine says has a body is one that the step can cut.
int BodyStart(QStringView page);

}  // namespace tarnwick
