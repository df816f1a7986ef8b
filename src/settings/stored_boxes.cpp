#include "settings/stored_boxes.h"

#include "settings/main_settings.h"
#include "ui/main_screen.h"

namespace tarnwick {

void StoreDomain(MainScreen& screen) {
    WriteSetting(screen, QStringLiteral("Domain"), screen.txtStartUrl.text());
}

void StoreCache(MainScreen& screen) {
    WriteSetting(screen, QStringLiteral("Cache"), screen.txtCache.text());
}

void StoreReportPath(MainScreen& screen) {
    WriteSetting(screen, QStringLiteral("Report"), screen.txtReportPath.text());
    // More than 4, not 4 or more: the writers' own test on a click differs by one.
    const bool longEnough = screen.txtReportPath.text().size() > 4;
    screen.cmdWriteReport.setEnabled(longEnough);
    screen.cmdSiteXML.setEnabled(longEnough);
}

void StartUrlKeyPress(MainScreen& screen, int& keyAscii) {
    constexpr int Enter = 13;
    if (keyAscii != Enter) return;
    keyAscii = 0;
    StoreDomain(screen);
    screen.cmdInit.click();
}

}  // namespace tarnwick
