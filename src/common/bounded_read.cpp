#include "common/bounded_read.h"

#include <algorithm>

namespace tarnwick {

std::optional<QByteArray> ReadAtMost(QIODevice& device, qint64 most) {
    constexpr qint64 kChunk = 64 * 1024;
    QByteArray all;
    while (all.size() <= most) {
        const QByteArray chunk = device.read(std::min(kChunk, most + 1 - all.size()));
        if (chunk.isEmpty()) return all;
        all += chunk;
    }
    return std::nullopt;
}

}  // namespace tarnwick
