#pragma once

#include <QString>
#include <QStringView>

namespace tarnwick {

// A page text cut at its first "<body" (in any case), kept as the text and the place of the
// cut: the head and the body are views of the one text, not copies of its two parts.
struct PageSplit {
    QString text;
    qsizetype bodyAt = 0;  // the index of the "<body"

    QStringView head() const { return QStringView(text).first(bodyAt); }
    QStringView body() const { return QStringView(text).sliced(bodyAt); }
};

}  // namespace tarnwick
