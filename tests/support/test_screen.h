#pragma once

#include "settings/memory_settings_store.h"
#include "support/fake_spider.h"
#include "ui/main_screen.h"

namespace tarnwick::testing {

// A window with a scripted engine and an in-memory settings store, as the handler tests use it.
struct TestScreen {
    FakeSpider spider;
    MemorySettingsStore settings;
    MainScreen screen{spider, settings};
};

}  // namespace tarnwick::testing
