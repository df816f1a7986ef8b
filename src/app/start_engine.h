#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace tarnwick {

class Spider;

using SpiderFactory = std::function<std::unique_ptr<Spider>()>;

// The engine that `make` builds; or, when it cannot start (its network library failing), no
// engine, after `tell` was given one sentence that says why.
std::unique_ptr<Spider> StartEngine(const SpiderFactory& make,
                                    const std::function<void(const QString&)>& tell);

}  // namespace tarnwick
