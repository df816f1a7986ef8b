#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

#include "ui/control.h"
#include "ui/line_store.h"

namespace tarnwick {

// An unsorted list of text lines: new lines go to the end, a line the list does not have
// reads as the empty text, and at most one line is selected.
//
// The window's lists once stopped at 32,767 lines. This one keeps every line (a crawl of
// 100,000 pages keeps 100,000 records): counts and indexes are 32-bit, and nothing is lost.
// The lines are kept as UTF-8 and made 16-bit text again when read, as a view reads only the
// rows it shows.
class ListBox : public Control {
public:
    using Control::Control;

    int32_t count() const { return static_cast<int32_t>(lines_.size()); }
    QString line(int32_t index) const {
        if (index < 0 || index >= count()) return QString();
        return lines_.at(static_cast<size_t>(index));
    }

    void append(QStringView line) {
        if (sharedText_)
            lines_.push_back(line, sharedText_());
        else
            lines_.push_back(line);
        ++edits_;
        changed();
    }
    void clear() {
        lines_.clear();
        selected_ = -1;
        ++clears_;
        ++edits_;
        changed();
    }
    // Leaves the list as clearing it and appending all but its first `lines` lines would: the
    // cheap form of a refill for a mirror whose source only lost entries at its front.
    void removeFront(int32_t lines) {
        const auto n = static_cast<size_t>(std::clamp(lines, 0, count()));
        lines_.pop_front(n);
        selected_ = -1;
        removedFromFront_ += n;
        ++edits_;
        changed();
    }

    // For a list whose lines show a text of the page just read: where the engine keeps that
    // text, so that a line holding it holds it by reference.
    void shareTexts(std::function<SharedPageText()> source) { sharedText_ = std::move(source); }

    // -1 when no line is selected.
    int32_t selectedIndex() const { return selected_; }
    void setSelectedIndex(int32_t index) {
        selected_ = (index >= 0 && index < count()) ? index : -1;
        changed();
    }
    void setSelectedIndexFromView(int32_t index) {
        selected_ = (index >= 0 && index < count()) ? index : -1;
    }

    // For views: how often the list was cleared, so that a view can tell a list that only
    // grew from one that was refilled.
    uint64_t clearCount() const { return clears_; }
    // For views: how many lines removeFront took away in all.
    uint64_t removedFromFrontCount() const { return removedFromFront_; }

    // How often the lines changed in all, so that what was noted of them can tell it still holds.
    uint64_t editCount() const { return edits_; }

private:
    LineStore lines_;
    std::function<SharedPageText()> sharedText_;
    int32_t selected_ = -1;
    uint64_t clears_ = 0;
    uint64_t removedFromFront_ = 0;
    uint64_t edits_ = 0;
};

}  // namespace tarnwick
