#include "sitemap/copy_url_list.h"

#include "sitemap/url_element.h"
#include "ui/main_screen.h"

namespace tarnwick {

void CopyUrlList(MainScreen& screen) {
    const QString lineEnd = QStringLiteral("\r\n");

    // 1. The first url element follows on the same line.
    QString text = QStringLiteral("<urlList>");
    // 2. Without a page record the list stays open: "<urlList>" alone.
    const int32_t n = screen.lstPageData.count();
    if (n >= 1) {
        // 3.
        for (int32_t i = 0; i < n; ++i) {
            text += UrlLocationLine(screen.lstSpidered.line(i)) + lineEnd;
            text += UrlClosingLine(screen.lstMapXml.line(i)) + lineEnd;
        }
        // 4.
        text += QStringLiteral("</urlList>") + lineEnd;
    }
    screen.txtPortal.setText(text);
}

}  // namespace tarnwick
