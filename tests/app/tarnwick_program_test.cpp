// The built program, run as a user runs it.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace tarnwick {
namespace {

struct Finished {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Finished RunProgram(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TARNWICK_PROGRAM), arguments);
    Finished run;
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.out = program.readAllStandardOutput();
    run.err = program.readAllStandardError();
    return run;
}

TEST(TarnwickProgram, VersionPrintsTheVersionLineWithoutADisplay) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    const Finished run = RunProgram({QStringLiteral("--version")}, environment);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.out, QByteArray("Tarnwick web crawler by Vostrel - 1.3 build:11\n"));
    EXPECT_EQ(run.err, QByteArray());
}

TEST(TarnwickProgram, AnUnknownOptionIsAUsageError) {
    const Finished run =
        RunProgram({QStringLiteral("--verison")}, QProcessEnvironment::systemEnvironment());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("--verison")) << run.err.constData();
    EXPECT_EQ(run.out, QByteArray());
}

TEST(TarnwickProgram, AScreenshotIsThePictureOfTheWholeClientArea) {
    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.path());
    const QString picture = folder.filePath(QStringLiteral("window.png"));
    const Finished run = RunProgram({QStringLiteral("--screenshot"), picture}, environment);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(QImage(picture).size(), QSize(689, 491));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("vosTarnwick"))));
}

}  // namespace
}  // namespace tarnwick
