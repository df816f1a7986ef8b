#pragma once

namespace tarnwick {

class MainScreen;

// Connects the window's events that this folder handles to their handlers.
void BindSitemapEvents(MainScreen& screen);

}  // namespace tarnwick
