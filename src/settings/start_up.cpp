#include "settings/start_up.h"

#include "common/version.h"
#include "settings/main_settings.h"
#include "ui/main_screen.h"

namespace tarnwick {

void StartUp(MainScreen& screen) {
    // 1. The caption ends in the version.
    screen.frmMainScreen.setCaption(QString::fromUtf16(ProgramCaption) + QStringLiteral(" - ") +
                                    VersionText());
    // 2. to 5. The four boxes, from the store.
    screen.txtStartUrl.setText(
        ReadSetting(screen, QStringLiteral("Domain"), QString::fromUtf16(DefaultDomain)));
    screen.txtCache.setText(ReadSetting(screen, QStringLiteral("Cache"), QString()));
    screen.txtReportPath.setText(ReadSetting(screen, QStringLiteral("Report"), QString()));
    screen.txtMustMatch.setText(ReadSetting(screen, QStringLiteral("Match"), QString()));
    // 6. The outbound patterns never outlive a run.
    screen.lstReference.clear();
    screen.lstIgnore.clear();
}

}  // namespace tarnwick
