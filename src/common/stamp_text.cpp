/*
 * Formats a moment as local time to the minute; seconds are dropped, not rounded.
 */
#include "common/stamp_text.h"

namespace tarnwick {

QString StampText() { return StampText(QDateTime::currentDateTime()); }

QString StampText(const QDateTime& when) {
    return when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm"));
}

}  // namespace tarnwick
