#include "common/body_start.h"

namespace tarnwick {

int BodyStart(QStringView page) {
    // No letter but the ASCII ones lower-cases to b, o, d or y, so this finds what a search of
    // the page lower-cased would.
    constexpr char16_t kTag[] = u"body";
    for (qsizetype at = page.indexOf(u'<'); at >= 0 && at + 4 < page.size();
         at = page.indexOf(u'<', at + 1)) {
        qsizetype i = 0;
        while (i < 4 && (page[at + 1 + i].unicode() | 0x20) == kTag[i]) ++i;
        if (i == 4) return static_cast<int>(at) + 1;
    }
    return 0;
}

}  // namespace tarnwick
