#pragma once

#include <QString>
#include <vector>

namespace tarnwick {

struct ExitStatusRow {
    int status;
    QString meaning;
};

// The program's exit statuses, as the help and the manual page list them.
std::vector<ExitStatusRow> ExitStatusRows();

// What --help prints: every option, one a line, and the exit statuses.
QString UsageText();
// A wrong command line in one line, and where the help is: the whole help would bury the line.
QString UsageErrorText(const QString& error);

}  // namespace tarnwick
