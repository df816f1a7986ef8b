#include "ui/qt/row_text.h"

namespace tarnwick {

namespace {

// No glyph of a list's font is narrower than this many pixels.
constexpr int NarrowestGlyph = 2;

}  // namespace

QString RowTextCut(const QString& text, int width) {
    const qsizetype canShow = qMax(width, 0) / NarrowestGlyph + 1;
    return text.size() > 2 * canShow ? text.left(canShow) + text.right(canShow) : text;
}

QString ShownRowText(const QString& text, const QFontMetrics& metrics, int width) {
    QString line = RowTextCut(text, width);
    // A row is one line. U+009C would make the ellipsis read the text as a list of alternatives.
    line.replace(u'\n', u' ').replace(u'\r', u' ').replace(QChar(0x9c), u' ');
    // A cut text that lost its middle is wider than `width`, so its ellipsis stands in the gap.
    return metrics.elidedText(line, Qt::ElideMiddle, width);
}

}  // namespace tarnwick
