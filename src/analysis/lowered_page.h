#pragma once

#include <QString>
#include <QStringView>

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

}  // namespace tarnwick
