#include "export/html_report.h"

#include <QCryptographicHash>
#include <QFile>

namespace tarnwick {

namespace {

// The template's parts, embedded from src/export/report/ at build time.
QString ResourceText(const QString& name) {
    QFile file(QStringLiteral(":/export/report/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the report template's %s is not built in", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}

// A CSP source that allows exactly this inline element's text.
QString HashSource(const QString& text) {
    const QByteArray digest =
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toBase64();
    return QStringLiteral("'sha256-") + QString::fromLatin1(digest) + u'\'';
}

}  // namespace

QString FillTemplate(const QString& text, const QHash<QString, QString>& values) {
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    while (true) {
        const qsizetype open = text.indexOf(QStringLiteral("{{"), from);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QStringLiteral("}}"), open + 2);
        if (close < 0) break;
        const QString name = text.mid(open + 2, close - open - 2);
        const auto value = values.constFind(name);
        if (value == values.constEnd()) {
            out += QStringView(text).mid(from, open + 2 - from);
            from = open + 2;
            continue;
        }
        out += QStringView(text).mid(from, open - from);
        out += *value;
        from = close + 2;
    }
    out += QStringView(text).mid(from);
    return out;
}

QString HtmlReportText(const QString& title, const QString& scriptSafeJson) {
    const QString style = ResourceText(QStringLiteral("report.css"));
    // One script in four parts, each a file of its own.
    QString script;
    for (const char* part :
         {"report_page.js", "report_charts.js", "report_table_view.js", "report_tables.js"})
        script += ResourceText(QString::fromLatin1(part));
    // Nothing may load: no fetch, image, font, frame or form target outside this file.
    const QString policy = QStringLiteral("default-src 'none'; script-src ") + HashSource(script) +
                           QStringLiteral("; style-src ") + HashSource(style) +
                           QStringLiteral("; base-uri 'none'; form-action 'none'");
    return FillTemplate(ResourceText(QStringLiteral("report.html")),
                        {{QStringLiteral("csp"), policy.toHtmlEscaped()},
                         {QStringLiteral("title"), title.toHtmlEscaped()},
                         {QStringLiteral("style"), style},
                         {QStringLiteral("script"), script},
                         {QStringLiteral("data"), scriptSafeJson}});
}

}  // namespace tarnwick
