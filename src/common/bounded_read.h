#pragma once

#include <QIODevice>
#include <optional>

namespace tarnwick {

// The rest of an open file that the user names, or nullopt when it holds more than `most`
// bytes: a device or a FIFO that never ends, such as /dev/zero, cannot hold up the run.
std::optional<QByteArray> ReadAtMost(QIODevice& device, qint64 most);

}  // namespace tarnwick
