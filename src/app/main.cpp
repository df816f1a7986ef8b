#include <QCoreApplication>
#include <cstdio>
#include <cstring>

#include "common/version.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            const QString line = QString::fromUtf16(tarnwick::ProgramCaption) + QStringLiteral(" - ") +
                                 tarnwick::VersionText();
            std::printf("%s\n", line.toLocal8Bit().constData());
            return 0;
        }
    }
    std::fprintf(stderr, "the window is not built yet\n");
    return 1;
}
