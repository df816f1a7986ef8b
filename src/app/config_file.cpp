/*
 * Turns a settings file into command-line arguments. ConfigArguments reads the file whole, splits
 * it into lines and asks LineProblem about each option. The first refusal sets `problem` and
 * returns an empty list, so a caller tells failure from a file without options by `problem` alone.
 */
#include "app/config_file.h"

#include <QFile>

#include "app/access_options.h"
#include "common/bounded_read.h"

namespace tarnwick {

namespace {

// The refusals made here come before the caller's `check`, which therefore never sees an empty
// name or "config".
QString LineProblem(const QString& name, const QString& value, bool hasValue,
                    const OptionLineCheck& check) {
    if (name.isEmpty()) return QStringLiteral("a line needs an option's name before =");
    if (const QString secret = SecretInFile(name, value); !secret.isEmpty()) return secret;
    if (name == u"config") return QStringLiteral("a settings file cannot name another");
    return check(name, value, hasValue);
}

}  // namespace

QStringList ConfigArguments(const QString& path, const QStringList& given,
                            const OptionLineCheck& check, QString& problem) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("--config ") + path + QStringLiteral(" cannot be read: ") +
                  file.errorString();
        return {};
    }
    const std::optional<QByteArray> text = ReadAtMost(file, 1 << 20);
    if (!text) {
        problem = QStringLiteral("--config ") + path +
                  QStringLiteral(" is larger than 1 MiB, which no settings file needs");
        return {};
    }
    QStringList arguments;
    int number = 0;
    // Blank and comment lines are counted too, so the number in a message is the one an editor
    // shows.
    for (const QByteArray& raw : text->split('\n')) {
        ++number;
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        // Only the first = splits the line: "header = A=b" gives the name "header" and the value
        // "A=b".
        const qsizetype equals = line.indexOf(u'=');
        const bool hasValue = equals >= 0;
        const QString name = hasValue ? line.left(equals).trimmed() : line;
        const QString value = hasValue ? line.mid(equals + 1).trimmed() : QString();
        if (const QString why = LineProblem(name, value, hasValue, check); !why.isEmpty()) {
            problem = path + u':' + QString::number(number) + QStringLiteral(": ") + why;
            return {};
        }
        // Skipped only after the check, so a bad line is refused even when the command line
        // replaces it.
        if (given.contains(name)) continue;
        arguments.append(QStringLiteral("--") + name + (hasValue ? u'=' + value : QString()));
    }
    return arguments;
}

}  // namespace tarnwick
