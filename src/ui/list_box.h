#pragma once

#include <cstdint>
#include <deque>

#include "ui/control.h"

namespace tarnwick {

// An unsorted list of text lines: new lines go to the end, a line the list does not have
// reads as the empty text, and at most one line is selected.
//
// The window's lists once stopped at 32,767 lines. This one keeps every line (a crawl of
// 100,000 pages keeps 100,000 records): counts and indexes are 32-bit, and nothing is lost.
class ListBox : public Control {
public:
    using Control::Control;

    int32_t count() const { return static_cast<int32_t>(lines_.size()); }
    const QString& line(int32_t index) const {
        if (index < 0 || index >= count()) return empty_;
        return lines_[static_cast<size_t>(index)];
    }

    void append(const QString& line) {
        lines_.push_back(line);
        changed();
    }
    void clear() {
        lines_.clear();
        selected_ = -1;
        ++clears_;
        changed();
    }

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

private:
    std::deque<QString> lines_;
    int32_t selected_ = -1;
    uint64_t clears_ = 0;
    static inline const QString empty_{};
};

}  // namespace tarnwick
