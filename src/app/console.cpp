/*
 * Connects a Console to stdout and stderr, writing each text in the locale's 8-bit encoding and
 * leaving the clock at its default.
 */
#include "app/console.h"

#include <unistd.h>

#include <cstdio>

namespace tarnwick {

namespace {

void WriteTo(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

}  // namespace

Console StandardConsole() {
    Console console;
    console.out = [](const QString& text) { WriteTo(stdout, text); };
    console.err = [](const QString& text) { WriteTo(stderr, text); };
    // Asks about stderr, where progress goes, so sending stdout to a file does not change the
    // progress line.
    console.errIsTerminal = isatty(STDERR_FILENO) == 1;
    return console;
}

}  // namespace tarnwick
