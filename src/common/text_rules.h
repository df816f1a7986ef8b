#pragma once

// The text rules every operation of the window follows. Texts are sequences of 16-bit
// characters; positions count from 1 and a search that finds nothing gives 0, so the
// operations read like the rules they implement.

#include <QString>
#include <QStringView>

namespace tarnwick {

// Position (from 1) of the first occurrence of `needle` in `haystack` at or after `start`
// (from 1); 0 when there is none. An empty needle is found at `start` while `start` lies
// within the text or just past its end.
int Find(QStringView haystack, QStringView needle, int start = 1);

// Position (from 1) of the last occurrence of `needle` that lies wholly before position
// `before`; 0 when there is none.
int FindLastBefore(QStringView haystack, QStringView needle, int before);

// Maps each character to its Unicode lower case and keeps the length, so a position found in
// the lower-cased copy is the same position in the text itself. A character whose lower case
// is longer (U+0130, capital I with dot, is "i" and a combining dot) gives its first unit.
QString LowerCase(QStringView text);

// Removes blanks (the space character) at both ends; tabs and other spacing stay.
QString TrimBlanks(const QString& text);

// The part of `text` from position `start` (from 1) of at most `length` characters; cut short
// at the end and empty when `start` lies past it.
QString Cut(QStringView text, int start, int length);

// The part of `text` from position `start` (from 1) to its end.
QString CutFrom(QStringView text, int start);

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

// Any number in plain decimal, as a box shows it: no exponent, no leading zeros or blanks, and
// at most 15 significant digits, so that 1.1 + 1 reads "2.1".
QString NumberText(double value);

// The text on one line: each run of spacing that holds a line break (CR, LF, vertical tab,
// form feed, U+0085, U+2028, U+2029) becomes one blank. Runs of blanks and tabs alone stay.
QString OnOneLine(const QString& text);
// Whether OnOneLine would change the text.
bool HoldsLineBreak(QStringView text);

// Whether `c` is a control character that no output passes on as it is: C0 but tab, DEL, and
// C1 (U+0080 to U+009F). From a page's title or link text they could drive the terminal that
// shows a file (ESC [ 2 J clears it, ESC ] 0 ; ... BEL retitles it) or hide text from its
// reader. Plain text drops them; JSON escapes them.
bool IsUnsafeControl(QChar c);

// A line of the plain-text outputs (the text report, the copy box, the links file, a message on
// the terminal): on one line as OnOneLine makes it, then without the unsafe controls. The rest
// of an escape sequence stays as plain text.
QString PlainLine(const QString& text);

}  // namespace tarnwick
