#pragma once

#include <QString>
#include <QStringView>
#include <any>

namespace tarnwick {

// The page text lower-cased once for its page step, for every stage that reads it blind to
// case: the split, the keyword audit, the search and the meta reader. Lower-casing keeps the
// length, so its head and body are PageHead and PageBody lower-cased.
struct LoweredPage {
    QString text;
    qsizetype bodyStart = -1;  // where the first "<body" starts, from 0; -1 when there is none

    QStringView head() const { return QStringView(text).first(bodyStart < 0 ? 0 : bodyStart); }
    QStringView body() const {
        return bodyStart < 0 ? QStringView() : QStringView(text).sliced(bodyStart);
    }
};

LoweredPage LowerCasePage(const QString& page);

// The lowered page as the engine's worker prepares it during "Crawl all", with the text it was
// made from.
struct PreparedPage {
    QString source;
    LoweredPage lowered;
};
std::any PreparePage(const QString& page);
// The prepared page when it was made from this very text (the same characters in memory, so
// nothing can have changed it since), else the page lowered now.
LoweredPage PreparedOrLowered(const QString& page, const std::any& prepared);

}  // namespace tarnwick
