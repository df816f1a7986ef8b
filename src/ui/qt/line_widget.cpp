/*
 * Fills the widget's whole rectangle with one palette colour on each paint.
 */
#include "ui/qt/line_widget.h"

#include <QPainter>

namespace tarnwick {

void LineWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::WindowText));
}

}  // namespace tarnwick
