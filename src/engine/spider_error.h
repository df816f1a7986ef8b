#pragma once

#include <QString>
#include <stdexcept>

namespace tarnwick {

// The one failure type of the engine. The page step catches it; elsewhere it reaches the user
// as a message.
class SpiderError : public std::runtime_error {
public:
    explicit SpiderError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}

    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

}  // namespace tarnwick
