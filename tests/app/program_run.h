#pragma once

// The built program run as a user runs it, without a display, and what it said.

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tarnwick {

struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

// The environment of a user without a display, whose home and config folder are `home`, and
// without a password for --auth.
inline QProcessEnvironment Headless(const QString& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "TARNWICK_PASSWORD"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    return environment;
}

inline Finished Collect(QProcess& program) {
    Finished run;
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

inline Finished RunProgram(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TARNWICK_PROGRAM), arguments);
    return Collect(program);
}

inline QString ReadAll(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<no file %1>").arg(fileName);
    return QString::fromUtf8(file.readAll());
}

}  // namespace tarnwick
