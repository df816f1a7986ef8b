#include "ui/main_screen.h"

#include <cstdio>

#include "common/version.h"

namespace tarnwick {

MainScreen::MainScreen(Spider& spider, SettingsStore& settings)
    : Spider1(spider), Settings(settings) {
    frmMainScreen.setCaption(QString::fromUtf16(ProgramCaption));
    txtStartUrl.setText(QString::fromUtf16(DefaultDomain));
    txtPageLimit.setText(QStringLiteral("100"));
    OptionButton::MakeGroup({&optMin, &optNorm, &optMax});
    optNorm.setChecked(true);
}

void MainScreen::ShowProblem(const QString& message) {
    if (onProblem) {
        onProblem(message);
        return;
    }
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace tarnwick
