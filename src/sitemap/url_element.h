#pragma once

#include <QString>

namespace tarnwick {

// The text with "&", "<", ">", "'" and '"' written as XML entities, so that a URL with a query
// string keeps the sitemap well-formed.
QString EscapedForXml(const QString& text);

// The two lines of a page's url element, as the sitemap file and the url list write them: the
// location first, then the fragment (already markup, so written as it is) and the closing tag.
QString UrlLocationLine(const QString& url);
QString UrlClosingLine(const QString& fragment);

}  // namespace tarnwick
