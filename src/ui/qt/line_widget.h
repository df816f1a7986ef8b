#pragma once

#include <QWidget>

namespace tarnwick {

// A straight horizontal line drawn across the whole widget, as thick as the widget is high,
// in the palette's window-text colour.
class LineWidget : public QWidget {
public:
    explicit LineWidget(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tarnwick
