#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <functional>

namespace tarnwick {

using TextSink = std::function<void(QStringView)>;

// The report's page given to `out` in pieces, in order, so that it is never held whole: the
// template with the crawl's JSON embedded as a data block (`writeData` gives the crawl's
// script-safe JSON to `out` where it stands), the style and the script inline, and a
// Content-Security-Policy that allows exactly that style and script by their hashes and no load
// from anywhere. `title` is plain text.
void HtmlReportPieces(const QString& title, const std::function<void()>& writeData,
                      const TextSink& out);

// `text` with every {{name}} of `values` replaced, in one pass: what is put in is never read
// again, so a page's title that holds "{{data}}" stays as it is.
QString FillTemplate(const QString& text, const QHash<QString, QString>& values);
// The same to `out` in pieces: `fill` gives `out` the value of a name, or false when it has
// none and the name stays as it is.
void FillTemplate(QStringView text, const std::function<bool(QStringView name)>& fill,
                  const TextSink& out);

}  // namespace tarnwick
