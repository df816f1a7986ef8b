/*
 * Turns an engine's failure to start into one sentence for the user and a null pointer; exceptions
 * other than SpiderError pass through to the caller.
 */
#include "app/start_engine.h"

#include "engine/spider.h"
#include "engine/spider_error.h"

namespace tarnwick {

std::unique_ptr<Spider> StartEngine(const SpiderFactory& make,
                                    const std::function<void(const QString&)>& tell) {
    try {
        return make();
    } catch (const SpiderError& error) {
        // Final periods would end up inside the parentheses: "failed..." is cut to "failed".
        QString reason = error.message();
        while (reason.endsWith(u'.')) reason.chop(1);
        tell(QStringLiteral("The crawler could not start (") + reason +
             QStringLiteral("), so nothing can be crawled."));
        return nullptr;
    }
}

}  // namespace tarnwick
