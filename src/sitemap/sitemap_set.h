#pragma once

// A sitemap too large for one file is a set: NAME.xml, NAME-2.xml, ... and the index
// NAME-index.xml that lists them, where NAME is the report path and the domain's characters.

#include <QString>
#include <QStringList>

namespace tarnwick {

// The most that one file of a sitemap may hold under the Sitemaps protocol.
struct SitemapLimits {
    qsizetype urlsPerFile = 50'000;
    qsizetype bytesPerFile = 50 * 1024 * 1024;  // the whole file in UTF-8, line ends included
};

// The file of part `part` (from 1): the first keeps the plain name.
QString SitemapPartName(const QString& baseName, int part);
QString SitemapIndexName(const QString& baseName);

// Spreads the url elements (two lines each) over files, one element at a time as they are
// written: each file holds `header`, as many whole url elements as the limits allow, and
// `closing`. There is always at least one file, and a url element too large for any file still
// gets one of its own.
class SitemapPartBreaker {
public:
    SitemapPartBreaker(const QStringList& header, const QString& closing,
                       const SitemapLimits& limits);

    // Whether the url element of these two lines goes to a new file; it is counted in the file
    // it goes to.
    bool StartsNewPart(QStringView locationLine, QStringView closingLine);

private:
    SitemapLimits limits_;
    qsizetype frameBytes_;
    qsizetype urls_ = 0;
    qsizetype bytes_;
};

// The Sitemaps 0.9 index of the part files, each located at http:// + domain + / + its name.
QStringList SitemapIndexLines(const QString& domain, const QStringList& partFiles,
                              const QString& comment);

// Removes the files of an older, larger set that a write of `partCount` parts leaves behind:
// NAME-N.xml for every N above `partCount`, and NAME-index.xml when there is one part only.
// No other file is touched. Gives a message for each file that could not be removed.
QStringList RemoveStaleSitemapFiles(const QString& baseName, int partCount);

}  // namespace tarnwick
