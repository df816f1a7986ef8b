#pragma once

#include <QHash>
#include <QString>

namespace tarnwick {

// The report's page: the template with the crawl's JSON embedded as a data block, the style
// and the script inline, and a Content-Security-Policy that allows exactly that style and
// script by their hashes and no load from anywhere. `title` is plain text.
QString HtmlReportText(const QString& title, const QString& scriptSafeJson);

// `text` with every {{name}} of `values` replaced, in one pass: what is put in is never read
// again, so a page's title that holds "{{data}}" stays as it is.
QString FillTemplate(const QString& text, const QHash<QString, QString>& values);

}  // namespace tarnwick
