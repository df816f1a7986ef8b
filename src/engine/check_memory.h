#pragma once

// Link checks' answers kept from earlier crawls: a check whose URL has a working answer young
// enough is ended at once with it instead of a request. The engine asks and tells; where the
// answers are kept (a database file) is its owner's.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

struct RememberedCheck {
    int32_t status = 0;
    std::string reason;
};

class CheckMemory {
public:
    virtual ~CheckMemory() = default;
    // The working answer of `url` still within its age; nothing when it is to be checked.
    virtual std::optional<RememberedCheck> Recall(std::string_view url) = 0;
    // The answer a check of `url` got just now; only a working one is kept, and a failure
    // forgets what was kept, so that it is checked again next time.
    virtual void Remember(std::string_view url, int32_t status, std::string_view reason) = 0;
};

}  // namespace tarnwick
