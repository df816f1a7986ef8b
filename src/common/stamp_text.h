#pragma once

#include <QDateTime>
#include <QString>

namespace tarnwick {

// The local date and time as "2009-12-06T01:22". Callers append the fixed offset themselves.
QString StampText();
QString StampText(const QDateTime& when);

}  // namespace tarnwick
