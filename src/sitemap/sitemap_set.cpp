/*
 * Splits a sitemap over several files: decides where a part ends, names the parts, lists them in
 * an index and deletes parts left from a longer run. The part number ties these together:
 * SitemapPartName writes it into the name and PartNumber reads it back, so both must keep the same
 * spelling.
 */
#include "sitemap/sitemap_set.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "common/text_rules.h"
#include "sitemap/url_element.h"

namespace tarnwick {

namespace {

const QString Extension = QStringLiteral(".xml");

// Counts without encoding: U+00E9 gives 2, U+20AC gives 3.
qsizetype Utf8Length(QStringView line) {
    qsizetype bytes = 0;
    for (const QChar c : line) {
        const char16_t unit = c.unicode();
        // A surrogate pair is 4 bytes, 2 for each half.
        bytes += unit < 0x80 ? 1 : unit < 0x800 || QChar::isSurrogate(unit) ? 2 : 3;
    }
    return bytes;
}

qsizetype FileBytes(const QStringList& lines) {
    qsizetype bytes = 0;
    for (const QString& line : lines) bytes += Utf8Length(line) + 2;  // CR LF
    return bytes;
}

// N of a part file name "PREFIX-N.xml" as this writer spells it (no leading zero, from 2);
// 0 for any other name.
int PartNumber(const QString& fileName, const QString& prefix) {
    if (!fileName.startsWith(prefix + u'-') || !fileName.endsWith(Extension)) return 0;
    const QStringView digits = QStringView(fileName).sliced(
        prefix.size() + 1, fileName.size() - prefix.size() - 1 - Extension.size());
    // Nine digits at most keep toInt within int. "PREFIX-index.xml" fails the digit test below, so
    // the index never counts as a part.
    if (digits.isEmpty() || digits.front() == u'0' || digits.size() > 9) return 0;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9') return 0;
    const int number = digits.toInt();
    return number >= 2 ? number : 0;
}

}  // namespace

QString SitemapPartName(const QString& baseName, int part) {
    if (part == 1) return baseName + Extension;
    return baseName + u'-' + DecimalText(part) + Extension;
}

QString SitemapIndexName(const QString& baseName) {
    return baseName + QStringLiteral("-index") + Extension;
}

// The frame, header and closing line with their CR LF, is in every part, so it is counted from the
// start. Members initialise in declaration order: frameBytes_ must be declared before bytes_.
SitemapPartBreaker::SitemapPartBreaker(const QStringList& header, const QString& closing,
                                       const SitemapLimits& limits)
    : limits_(limits),
      frameBytes_(FileBytes(header) + Utf8Length(closing) + 2),
      bytes_(frameBytes_) {}

// Call once per url element, in order, before writing it; true means it belongs in a new part, and
// the counters already include it. With urlsPerFile 2, five calls give false, false, true, false,
// true. The 4 is two CR LF.
bool SitemapPartBreaker::StartsNewPart(QStringView locationLine, QStringView closingLine) {
    const qsizetype urlBytes = Utf8Length(locationLine) + Utf8Length(closingLine) + 4;
    // Closed before it would pass a limit; a part holds at least one url element.
    const bool starts =
        urls_ > 0 && (urls_ == limits_.urlsPerFile || bytes_ + urlBytes > limits_.bytesPerFile);
    if (starts) {
        urls_ = 0;
        bytes_ = frameBytes_;
    }
    ++urls_;
    bytes_ += urlBytes;
    return starts;
}

QStringList SitemapIndexLines(const QString& domain, const QStringList& partFiles,
                              const QString& comment) {
    QStringList lines{
        QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>"),
        QStringLiteral("<sitemapindex xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">"),
        comment,
    };
    for (const QString& file : partFiles) {
        // Only the file name goes into the URL, its folder dropped. Percent-encoding leaves plain
        // ASCII, so fromLatin1 loses nothing.
        const QString name =
            QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(file).fileName()));
        lines.append(QStringLiteral("<sitemap><loc>") +
                     EscapedForXml(QStringLiteral("http://") + domain + u'/' + name) +
                     QStringLiteral("</loc></sitemap>"));
    }
    lines.append(QStringLiteral("</sitemapindex>"));
    return lines;
}

QStringList RemoveStaleSitemapFiles(const QString& baseName, int partCount) {
    const QFileInfo first(SitemapPartName(baseName, 1));
    const QString prefix = first.fileName().chopped(Extension.size());
    QStringList stale;
    // A single part needs no index, so an older one is stale.
    if (partCount == 1) stale.append(SitemapIndexName(baseName));
    const QDir folder = first.dir();
    // With partCount 3, "map-4.xml" goes and "map-3.xml" stays. Unrelated names give 0, so
    // partCount must not be negative.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        if (PartNumber(name, prefix) > partCount) stale.append(folder.filePath(name));

    QStringList problems;
    for (const QString& file : stale) {
        // Only a regular file is an older part: a device or FIFO of that name stays.
        QFile older(file);
        // A missing index is no regular file either, so it raises no problem. A failed removal is
        // noted and the loop goes on.
        if (QFileInfo(file).isFile() && !older.remove())
            problems.append(QStringLiteral("Could not remove the older sitemap part ") + file +
                            QStringLiteral(": ") + older.errorString());
    }
    return problems;
}

}  // namespace tarnwick
