#include "ui/qt/window_looks.h"

#include <QFontDatabase>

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
    // The icon files that are installed for the desktop, embedded: one picture for both.
    QIcon icon(QStringLiteral(":/icons/tarnwick-32.png"));
    icon.addFile(QStringLiteral(":/icons/tarnwick-256.png"));
    return icon;
}

}  // namespace tarnwick
