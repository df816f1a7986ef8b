#include "ui/qt/row_text.h"

namespace tarnwick {

namespace {

// No glyph of a list's font is narrower than this many pixels.
constexpr int NarrowestGlyph = 2;

}  // namespace

QString RowTextCut(const QString& text, int width) {
    const qsizetype canShow = qMax(width, 0) / NarrowestGlyph + 1;
    QString line = text.size() > 2 * canShow ? text.left(canShow) + text.right(canShow) : text;
    // A row is one line. U+009C would make the ellipsis read the text as a list of alternatives.
    for (QChar& c : line)
        if (c == u'\n' || c == u'\r' || c == QChar(0x9c)) c = u' ';
    return line;
}

QString ShownRowText(const QString& text, const QFontMetrics& metrics, int width) {
    // A cut text that lost its middle is wider than `width`, so its ellipsis stands in the gap.
    return metrics.elidedText(RowTextCut(text, width), Qt::ElideMiddle, width);
}

}  // namespace tarnwick
