/*
 * Fills a roff template line by line: a line that is exactly a table marker gives way to entries
 * built from the help rows, and other lines are copied with the version put in. Table text is
 * escaped for roff, whereas template lines pass through as roff already.
 */
#include "app/man_page.h"

#include <QStringList>

#include "app/command_line.h"
#include "app/usage_text.h"
#include "common/version.h"

namespace tarnwick {

namespace {

// A text as roff prints it: backslashes and dashes escaped, no line taken for a request.
QString Roff(const QString& text) {
    QString escaped = text;
    // Backslashes go first, since the later steps insert backslashes of their own that would
    // otherwise be escaped again.
    escaped.replace(u'\\', QStringLiteral("\\e"));
    escaped.replace(u'-', QStringLiteral("\\-"));
    if (escaped.startsWith(u'.') || escaped.startsWith(u'\''))
        escaped.prepend(QStringLiteral("\\&"));
    return escaped;
}

// "--crawl DOMAIN": the name in bold, its value in italics.
QString OptionTerm(const QString& option) {
    // The last blank parts name from value. When a dash follows it, as in "-h, --help", the term
    // has no value and is bold throughout.
    const qsizetype blank = option.lastIndexOf(u' ');
    if (blank < 0 || option.at(blank + 1) == u'-')
        return QStringLiteral("\\fB") + Roff(option) + QStringLiteral("\\fR");
    return QStringLiteral("\\fB") + Roff(option.left(blank)) + QStringLiteral("\\fR \\fI") +
           Roff(option.mid(blank + 1)) + QStringLiteral("\\fR");
}

QString OptionList(const std::vector<HelpRow>& rows) {
    QString text;
    for (const HelpRow& row : rows)
        text += QStringLiteral(".TP\n") + OptionTerm(row.option) + u'\n' + Roff(row.help) + u'\n';
    return text;
}

}  // namespace

QString ManPage(const QString& page) {
    QString text;
    for (const QString& line : page.split(u'\n')) {
        if (line == u"@OPTIONS@") {
            text += QStringLiteral(".SS Options of a crawl\n") + OptionList(CrawlHelpRows()) +
                    QStringLiteral(".SS Other options\n") + OptionList(OtherHelpRows());
        } else if (line == u"@EXIT_STATUS@") {
            for (const ExitStatusRow& row : ExitStatusRows())
                text += QStringLiteral(".TP\n.B ") + QString::number(row.status) + u'\n' +
                        Roff(row.meaning) + u'\n';
        } else {
            QString filled = line;
            text += filled.replace(QStringLiteral("@VERSION@"), VersionText()) + u'\n';
        }
    }
    // Each piece of the split got a line end, so one is surplus: "a\n" splits into "a" and "",
    // grows to "a\n\n" and is cut back to "a\n".
    text.chop(1);
    return text;
}

}  // namespace tarnwick
