#pragma once

namespace tarnwick {

class MainScreen;

// The scope actions, each the whole handler of its event. When the engine fails, the user is
// told and the window's lists and boxes stay as they were.

// txtAddURL loses the focus: brings chkReady up to date and queues the box's URL.
void AddUrl(MainScreen& screen);
// txtAvoid loses the focus: hands the box's pattern to the engine once.
void Avoid(MainScreen& screen);
// txtMustMatch loses the focus: stores the pattern and hands it to the engine.
void MustMatch(MainScreen& screen);
// cmdIsRef and cmdIgnore: collect the outbound-link pattern of txtOutLinkEdit for the next GoTo.
void Reference(MainScreen& screen);
void Ignore(MainScreen& screen);
// cmdClearOutLists: empties both collections of outbound-link patterns.
void Clear(MainScreen& screen);
// cmdSkipQ: drops the URL selected in lstUnspidered from the engine's queue.
void Skip(MainScreen& screen);
// chkCache and chkQuery: hand the switch to the engine.
void FromCache(MainScreen& screen);
void NoQuerys(MainScreen& screen);

// The steps of Must match without the handler's edge, for GoTo: a failing engine throws.
void ApplyMustMatch(MainScreen& screen);

}  // namespace tarnwick
