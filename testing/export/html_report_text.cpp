/*
 * Both callbacks append to one string, so the page's order is the order in which HtmlReportPieces
 * calls them.
 */
#include "testing/export/html_report_text.h"

namespace tarnwick {

QString HtmlReportText(const QString& title, const QString& scriptSafeJson) {
    QString page;
    const auto append = [&page](QStringView piece) { page += piece; };
    const auto writeData = [&] { page += scriptSafeJson; };
    HtmlReportPieces(title, writeData, append);
    return page;
}

}  // namespace tarnwick
