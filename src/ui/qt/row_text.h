#pragma once

#include <QFontMetrics>
#include <QString>

namespace tarnwick {

// What a list row of `text` shows in `width` pixels: the whole text on one line when it fits,
// else its start and its end with an ellipsis between them, as the rows of one list mostly
// differ at their ends (the page of a search hit, the file of a URL). However long the text, only
// the parts that can show are measured.
QString ShownRowText(const QString& text, const QFontMetrics& metrics, int width);

// The parts of `text` that can show in `width` pixels: all of a short text, the start and the
// end of a long one. Rows that give the same cut show the same in that width.
QString RowTextCut(const QString& text, int width);

}  // namespace tarnwick
