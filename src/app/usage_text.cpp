#include "app/usage_text.h"

#include "app/command_line.h"

namespace tarnwick {

namespace {

const ExitStatusRow ExitStatuses[] = {
    {0, QStringLiteral("the crawl ran and every file asked for was written")},
    {1, QStringLiteral("a file could not be written, no page of the domain was recorded, the "
                       "crawler could not start, or the window's program is not installed")},
    {2, QStringLiteral("the command line was wrong, the --baseline could not be read or is of "
                       "another domain, or there is no display for the window")},
    {3, QStringLiteral("with --fail-on-broken: a broken link was found (with --fail-on: a link "
                       "of its kinds; with --baseline: only one new since then), the files "
                       "written")},
    {130, QStringLiteral("stopped by Ctrl-C, the files written")},
};

// One option of the usage text: its name in a column, its help wrapped beside it.
QString HelpEntry(const QString& left, const QString& help, qsizetype column = 25) {
    constexpr qsizetype Width = 80;
    QString text = left.leftJustified(column - 1) + u' ';
    qsizetype lineLength = text.size();
    // One blank must stand before the column: with column 25, a name of 24 characters still fits,
    // while one of 25 keeps a line to itself and its help starts below.
    if (left.size() >= column) {
        text = left + u'\n' + QString(column, u' ');
        lineLength = column;
    }
    bool first = true;
    for (const QString& word : help.split(u' ')) {
        // The 1 counts the blank before the word: at length 70 a word of 9 still fits, one of 10
        // wraps. The first word stays put, however long.
        if (!first && lineLength + 1 + word.size() > Width) {
            text += u'\n' + QString(column, u' ');
            lineLength = column;
        } else if (!first) {
            text += u' ';
            ++lineLength;
        }
        text += word;
        lineLength += word.size();
        first = false;
    }
    return text + u'\n';
}

}  // namespace

std::vector<ExitStatusRow> ExitStatusRows() {
    return {std::begin(ExitStatuses), std::end(ExitStatuses)};
}

QString UsageErrorText(const QString& error) {
    return QStringLiteral("tarnwick: ") + error +
           QStringLiteral("\nTry 'tarnwick --help' for more information.\n");
}

QString UsageText() {
    QString text = QStringLiteral(
        "usage: tarnwick                            open the window\n"
        "       tarnwick --crawl DOMAIN [options]   crawl without a window\n"
        "       tarnwick --version | --help\n"
        "\n"
        "options of a crawl:\n");
    for (const HelpRow& row : CrawlHelpRows())
        text += HelpEntry(QStringLiteral("  ") + row.option, row.help);
    text += QStringLiteral("\nother options:\n");
    for (const HelpRow& row : OtherHelpRows())
        text += HelpEntry(QStringLiteral("  ") + row.option, row.help);
    text += QStringLiteral(
        "\n"
        "A crawl reads and writes none of the window's stored settings. Ctrl-C stops it after\n"
        "the page in progress and still writes the files asked for.\n"
        "\n");
    QString label = QStringLiteral("exit status:");
    for (const ExitStatusRow& row : ExitStatusRows()) {
        // Label 12, status 4 and a blank make 17 characters, one short of column 18, so the help
        // stays on the same line.
        text += HelpEntry(
            label.leftJustified(12) + QString::number(row.status).rightJustified(4) + u' ',
            row.meaning, 18);
        // Later rows pad the emptied label to 12 blanks, which keeps the statuses aligned.
        label.clear();
    }
    return text;
}

}  // namespace tarnwick
