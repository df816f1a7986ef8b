#include "common/text_rules.h"
#include "crawl/engine_failure.h"
#include "crawl/scope_actions.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

void RunAvoid(MainScreen& screen) {
    Spider& spider = screen.Spider1;
    const QString pattern = screen.txtAvoid.text();
    // 1.
    if (pattern.size() < 2) return;
    // 2. As typed: the user writes the "*" where it is meant.
    spider.AvoidUrlPattern(pattern);
    const int32_t avoidCount = spider.AvoidPatternCount();  // 4., asked before the box empties
    // 3. The engine now holds the pattern; the window keeps no copy of it.
    screen.txtAvoid.setText(QString());
    // 4.
    screen.txtAvoidCnt.setText(DecimalText(avoidCount));
    screen.txtAvoidCnt.repaint();
}

}  // namespace

void Avoid(MainScreen& screen) {
    ReportEngineFailure(
        screen,
        QStringLiteral("Could not add the avoid pattern \"%1\"").arg(screen.txtAvoid.text()),
        [&screen] { RunAvoid(screen); });
}

}  // namespace tarnwick
