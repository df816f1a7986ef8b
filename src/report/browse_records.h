#pragma once

namespace tarnwick {

class MainScreen;

// The record browser. txtListIndex holds the index of the record shown; each step reads it
// afresh, so an index typed by the user counts at the next step.

// The Click of cmdSpinU: steps back to the previous record, unless the index reads "0".
void ShowPreviousRecord(MainScreen& screen);

// The Click of cmdSpinD: steps on to the next record while one is left.
void ShowNextRecord(MainScreen& screen);

}  // namespace tarnwick
