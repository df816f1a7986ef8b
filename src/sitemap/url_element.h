#pragma once

#include <QString>
#include <QStringView>

namespace tarnwick {

// The text with "&", "<", ">", "'" and '"' written as XML entities, so that a URL with a query
// string keeps the sitemap well-formed, and without the characters that XML 1.0 does not allow.
QString EscapedForXml(QStringView text);

// The same for element content: "&", "<" and ">" only.
QString EscapedXmlContent(QStringView text);

// A sitemap fragment of lstMapXml as XML: the values of its elements escaped. A line that is
// not of a fragment's form is escaped whole, so that the file stays well-formed.
QString FragmentAsXml(const QString& fragment);

// The two lines of a page's url element, as the sitemap file and the url list write them: the
// location first, then the fragment and the closing tag.
QString UrlLocationLine(const QString& url);
QString UrlClosingLine(const QString& fragment);

}  // namespace tarnwick
