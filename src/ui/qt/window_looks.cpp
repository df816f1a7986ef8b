#include "ui/qt/window_looks.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>
#include <cmath>
#include <numbers>

namespace tarnwick {

QFont WindowFont() {
    // The captions were fitted to a small, narrow dialog font: a condensed face at 10 pixels
    // fits every caption that is meant to fit its control.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setFamilies({QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("Liberation Sans Narrow"), font.family()});
    font.setPixelSize(10);
    return font;
}

QIcon WindowIcon() {
    constexpr int Size = 32;
    constexpr int Spokes = 8;
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(0, 0, 128), 1));  // navy, of the 16 colours
    const QPointF centre(Size / 2.0, Size / 2.0);
    QPointF rim[Spokes];
    for (int spoke = 0; spoke < Spokes; ++spoke) {
        const double angle = 2 * std::numbers::pi * spoke / Spokes;
        rim[spoke] = centre + QPointF(15 * std::cos(angle), 15 * std::sin(angle));
        painter.drawLine(centre, rim[spoke]);
    }
    for (double ring : {0.3, 0.6, 0.9}) {
        for (int spoke = 0; spoke < Spokes; ++spoke) {
            const QPointF from = centre + (rim[spoke] - centre) * ring;
            const QPointF to = centre + (rim[(spoke + 1) % Spokes] - centre) * ring;
            painter.drawLine(from, to);
        }
    }
    painter.setBrush(QColor(128, 0, 0));  // maroon, the spider
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(centre + QPointF(4, -5), 3, 3);
    return QIcon(pixmap);
}

}  // namespace tarnwick
