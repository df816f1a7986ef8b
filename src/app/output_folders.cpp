/*
 * Checks the folders that the report, links, JSON and HTML outputs are to be written in.
 * OutputFolderProblem pairs each option with the file it leads to and returns the first problem
 * that FolderProblem words, in the order of its table.
 */
#include "app/output_folders.h"

#include <QDir>
#include <QFileInfo>

#include "common/output_file.h"
#include "common/text_rules.h"

namespace tarnwick {

namespace {

QString FolderProblem(const QString& option, const QString& given, const QString& file) {
    if (IsWrittenInPlace(file)) return {};  // standard output, a device or a FIFO
    // absolutePath resolves a bare name against the working directory, so for links.csv the
    // current folder is the one checked.
    const QFileInfo folder(QFileInfo(file).absolutePath());
    const QString named = QDir::toNativeSeparators(folder.filePath());
    QString why;
    // Existence is asked first, because a missing folder would fail the two later tests as well
    // and get the wrong reason.
    if (!folder.exists())
        why = QStringLiteral("the folder ") + named + QStringLiteral(" does not exist");
    else if (!folder.isDir())
        why = named + QStringLiteral(" is not a folder");
    else if (!folder.isWritable())
        why = QStringLiteral("the folder ") + named + QStringLiteral(" cannot be written");
    return why.isEmpty() ? QString() : option + u' ' + given + QStringLiteral(": ") + why;
}

}  // namespace

QString OutputFolderProblem(const CrawlOptions& options) {
    struct Output {
        const char16_t* option;
        const QString& given;
        QString file;
    };
    // The report and the sitemap are named by the report path and the domain's first letters.
    const QString report =
        options.reportPath + FirstChars(options.domain, 3) + QStringLiteral(".txt");
    const Output outputs[] = {
        {u"--report", options.reportPath, report},
        {u"--links-csv", options.linksCsv, options.linksCsv},
        {u"--json", options.jsonFile, options.jsonFile},
        {u"--html", options.htmlFile, options.htmlFile},
    };
    for (const Output& output : outputs) {
        // Tests the option's own value, not `file`: the report's file name ends in .txt even when
        // no report path was given.
        if (output.given.isEmpty()) continue;
        if (QString problem =
                FolderProblem(QString::fromUtf16(output.option), output.given, output.file);
            !problem.isEmpty())
            return problem;
    }
    return {};
}

}  // namespace tarnwick
