#pragma once

#include <QString>
#include <QStringList>

namespace tarnwick {

// A count of problems of one kind as a CI log says it: "1 failed link", "2 broken resources",
// with `adjective` before them when given ("3 new broken outbound links").
QString CountedProblems(const QString& kind, qsizetype count, const QString& adjective = {});

// The counts in a sentence: "a", "a and b", "a, b and c"; empty when there is none.
QString JoinedCounts(QStringList parts);

// A kind's heading in a report: "Failed links", "Broken resources".
QString ProblemKindTitle(const QString& kind);

}  // namespace tarnwick
