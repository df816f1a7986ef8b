// The window's program, which the program starts in its place; run by itself it does all that
// the program does.
#include <memory>

#include "app/allocator_settings.h"
#include "app/program.h"
#include "app/run_window.h"
#include "engine/spider/web_spider.h"

int main(int argc, char** argv) {
    using namespace tarnwick;
    SetAllocatorOptions();
    return RunProgram(argc, argv, [](int& count, char** arguments, const Invocation& invocation) {
        return RunWindow(
            count, arguments,
            [](const EngineSettings& engine) { return std::make_unique<WebSpider>(engine); },
            invocation.screenshotFile, invocation.windowCrawlDomain);
    });
}
