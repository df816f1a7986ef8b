/*
 * Builds the HTML report by streaming a template and filling its {{name}} places on the way. The
 * style and script are loaded first, because the policy carries their hashes and has to be ready
 * before the template is walked. The crawl's data is not held here: its place in the template
 * triggers a callback that writes it to the same output.
 */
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
    // A browser hashes the element's text as UTF-8, so the text has to reach the page unchanged,
    // line ends included, or the policy blocks it.
    const QByteArray digest =
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toBase64();
    return QStringLiteral("'sha256-") + QString::fromLatin1(digest) + u'\'';
}

}  // namespace

// In "a{{x}}b", `open` is 1 and `close` is 4, so "a" goes out, `fill` gets "x" and the search
// resumes at 6. An opening without a closing pair ends the loop, and the rest goes out as it is.
void FillTemplate(QStringView text, const std::function<bool(QStringView name)>& fill,
                  const TextSink& out) {
    qsizetype from = 0;
    while (true) {
        const qsizetype open = text.indexOf(u"{{", from);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u"}}", open + 2);
        if (close < 0) break;
        out(text.mid(from, open - from));
        if (!fill(text.mid(open + 2, close - open - 2))) {
            // Only the two braces are passed on, so a place that starts inside the unknown name is
            // still found: in "{{a {{title}}" the second opening is tried next.
            out(text.mid(open, 2));
            from = open + 2;
            continue;
        }
        from = close + 2;
    }
    out(text.mid(from));
}

QString FillTemplate(const QString& text, const QHash<QString, QString>& values) {
    QString out;
    out.reserve(text.size());
    const auto append = [&out](QStringView piece) { out += piece; };
    const auto fill = [&](QStringView name) {
        const auto value = values.constFind(name.toString());
        if (value == values.constEnd()) return false;
        out += *value;
        return true;
    };
    FillTemplate(text, fill, append);
    return out;
}

void HtmlReportPieces(const QString& title, const std::function<void()>& writeData,
                      const TextSink& out) {
    const QString style = ResourceText(QStringLiteral("report.css"));
    // One script in six parts, each a file of its own.
    QString script;
    // The parts are joined in this order into the one string that is both hashed and embedded.
    for (const char* part : {"report_page.js", "report_charts.js", "report_table_view.js",
                             "report_tables.js", "report_changes.js", "report_audit.js"})
        script += ResourceText(QString::fromLatin1(part));
    // Nothing may load: no fetch, image, font, frame or form target outside this file.
    const QString policy = QStringLiteral("default-src 'none'; script-src ") + HashSource(script) +
                           QStringLiteral("; style-src ") + HashSource(style) +
                           QStringLiteral("; base-uri 'none'; form-action 'none'");
    // The policy and title are escaped as HTML text. The style and script go in raw, since
    // escaping would change the text their hashes were taken of.
    const QHash<QString, QString> values{{QStringLiteral("csp"), policy.toHtmlEscaped()},
                                         {QStringLiteral("title"), title.toHtmlEscaped()},
                                         {QStringLiteral("style"), style},
                                         {QStringLiteral("script"), script}};
    const auto fill = [&](QStringView name) {
        if (name == u"data") {
            writeData();
            return true;
        }
        const auto value = values.constFind(name.toString());
        if (value == values.constEnd()) return false;
        out(*value);
        return true;
    };
    FillTemplate(ResourceText(QStringLiteral("report.html")), fill, out);
}

}  // namespace tarnwick
