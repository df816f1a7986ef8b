#include "sitemap/url_element.h"

namespace tarnwick {

QString EscapedForXml(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
            case u'&':
                escaped += QStringLiteral("&amp;");
                break;
            case u'<':
                escaped += QStringLiteral("&lt;");
                break;
            case u'>':
                escaped += QStringLiteral("&gt;");
                break;
            case u'\'':
                escaped += QStringLiteral("&apos;");
                break;
            case u'"':
                escaped += QStringLiteral("&quot;");
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

QString UrlLocationLine(const QString& url) {
    return QStringLiteral("<url><loc>") + EscapedForXml(url) + QStringLiteral("</loc>");
}

QString UrlClosingLine(const QString& fragment) { return fragment + QStringLiteral("</url>"); }

}  // namespace tarnwick
