#pragma once

// The window as it is drawn: every control, label and line with its place, texts and looks, in
// twips (15 to a pixel at 96 dots per inch), and the tab order. A view builds itself from these
// tables and needs no other knowledge of the layout.

#include <QStringView>
#include <span>

namespace tarnwick {

enum class ControlKind { CommandButton, TextBox, ListBox, CheckBox, OptionButton, Label, Line };

enum class ScrollBars { None, Vertical, Both };

struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

struct FontSpec {
    QStringView family;  // empty: the window's default font
    double points = 0;
    bool bold = false;
};

// What differs from a plain control of its kind.
struct ControlLooks {
    bool multiLine = false;
    ScrollBars scrollBars = ScrollBars::None;
    bool alignRight = false;
    FontSpec font{};
    bool hasColour = false;  // text colour for labels, line colour for lines
    Rgb colour{};
    int lineWidth = 1;  // pixels, lines only
};

struct ControlLayout {
    QStringView name;
    ControlKind kind;
    QStringView caption;  // caption, or the default text of a text box
    QStringView toolTip;
    // For a line: left and top are its first end, width and height the way to its other end.
    TwipRect place;
    ControlLooks looks{};
};

struct WindowLayout {
    QStringView name;
    QStringView designCaption;
    int clientWidth;  // twips
    int clientHeight;
};

inline constexpr int TwipsPerPixel = 15;

// A length in twips as whole pixels, rounded to the nearest.
constexpr int TwipsToPixels(int twips) { return (2 * twips + TwipsPerPixel) / (2 * TwipsPerPixel); }

const WindowLayout& MainWindowLayout();
std::span<const ControlLayout> MainWindowControls();
// Controls and labels in the order the Tab key visits them; labels keep their places in it
// although they never take the focus.
std::span<const QStringView> MainWindowTabOrder();

}  // namespace tarnwick
