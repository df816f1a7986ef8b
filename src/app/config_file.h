#pragma once

// --config FILE: a crawl's options kept in a file, such as a CI job's in its repository. A line
// holds "name = value", or a switch's name alone; "#" at a line's start makes it a comment, and
// a repeatable option takes one line a value. The names are the command line's without "--".

#include <QString>
#include <QStringList>
#include <functional>

namespace tarnwick {

// Why one line's option cannot stand (`hasValue`: the line gave a value); empty when it can.
using OptionLineCheck =
    std::function<QString(const QString& name, const QString& value, bool hasValue)>;

// The options of the file at `path` as arguments ("--name=value", "--switch"), but for those in
// `given`, which the command line names and so replaces; or "FILE:LINE: why" the first line
// that cannot stand is refused, in `problem`.
QStringList ConfigArguments(const QString& path, const QStringList& given,
                            const OptionLineCheck& check, QString& problem);

}  // namespace tarnwick
