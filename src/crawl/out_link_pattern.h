#pragma once

namespace tarnwick {

class ListBox;
class MainScreen;

// Appends the text of txtOutLinkEdit, wrapped in "*" so that it matches anywhere in a link, to
// `patterns`; a text under 4 characters is ignored. The box keeps its text.
void AppendOutLinkPattern(MainScreen& screen, ListBox& patterns);

}  // namespace tarnwick
