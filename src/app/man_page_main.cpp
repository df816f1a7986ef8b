// Writes the manual page at build time: man_page TEMPLATE OUTPUT.

#include <QFile>
#include <cstdio>

#include "app/man_page.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: man_page TEMPLATE OUTPUT\n", stderr);
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "man_page: cannot read %s or write %s\n", argv[1], argv[2]);
        return 1;
    }
    const QByteArray page = tarnwick::ManPage(QString::fromUtf8(in.readAll())).toUtf8();
    // Success needs the full byte count and a working flush, since write() may only have filled
    // the buffer; a disk that fills up during the flush must still give the build a nonzero
    // status.
    return out.write(page) == page.size() && out.flush() ? 0 : 1;
}
