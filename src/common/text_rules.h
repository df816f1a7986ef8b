#pragma once

// The text rules every operation of the window follows. Texts are sequences of 16-bit
// characters; positions count from 1 and a search that finds nothing gives 0, so the
// operations read like the rules they implement.

#include <QString>

namespace tarnwick {

// Position (from 1) of the first occurrence of `needle` in `haystack` at or after `start`
// (from 1); 0 when there is none. An empty needle is found at `start` while `start` lies
// within the text or just past its end.
int Find(const QString& haystack, const QString& needle, int start = 1);

// Position (from 1) of the last occurrence of `needle` that lies wholly before position
// `before`; 0 when there is none.
int FindLastBefore(const QString& haystack, const QString& needle, int before);

// Maps each character to lower case and keeps the length, so a position found in the
// lower-cased copy is the same position in the text itself.
QString LowerCase(const QString& text);

// Removes blanks (the space character) at both ends; tabs and other spacing stay.
QString TrimBlanks(const QString& text);

// The part of `text` from position `start` (from 1) of at most `length` characters; cut short
// at the end and empty when `start` lies past it.
QString Cut(const QString& text, int start, int length);

// The part of `text` from position `start` (from 1) to its end.
QString CutFrom(const QString& text, int start);

// The first `count` characters of `text` (all of it when it is shorter).
QString FirstChars(const QString& text, int count);

// The decimal number at the start of a box's text, leading blanks skipped; 0 when the text
// starts with none. Sign, fraction and exponent are taken as a number's spelling allows.
double LeadingNumber(const QString& text);

// Whether the whole text (blanks at either end allowed) reads as a number.
bool ReadsAsNumber(const QString& text);

// Rounds half to the even neighbour, the rule for a number used as a list index.
long long RoundHalfEven(double value);

// A count in plain decimal: no leading zeros or blanks.
QString DecimalText(long long value);

}  // namespace tarnwick
