#pragma once

#include <QString>

#include "export/html_report.h"

namespace tarnwick {

// The report's page (HtmlReportPieces) held whole, with `scriptSafeJson` as its data.
QString HtmlReportText(const QString& title, const QString& scriptSafeJson);

}  // namespace tarnwick
