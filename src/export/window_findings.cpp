/*
 * Splits the display lines of two list boxes back into their parts at fixed words; a line without
 * those words is kept as the first part, so each line gives one entry.
 */
#include "export/window_findings.h"

#include "ui/list_box.h"

namespace tarnwick {

std::vector<KeywordProblem> KeywordProblems(const ListBox& lstProblem) {
    static const QString seam = QStringLiteral(" is missing ");
    std::vector<KeywordProblem> problems;
    for (int32_t i = 0; i < lstProblem.count(); ++i) {
        const QString& line = lstProblem.line(i);
        // The first match is the cut, so a keyword that itself holds " is missing " stays whole.
        const qsizetype at = line.indexOf(seam);
        if (at < 0)
            problems.push_back({line, QString()});
        else
            problems.push_back({line.left(at), line.mid(at + seam.size())});
    }
    return problems;
}

std::vector<SearchHit> SearchHits(const ListBox& lstFound) {
    static const QString seam = QStringLiteral(" in ");
    std::vector<SearchHit> hits;
    for (int32_t i = 0; i < lstFound.count(); ++i) {
        const QString& line = lstFound.line(i);
        const bool inHead = line.endsWith(u" Head");
        const bool inBody = line.endsWith(u" Body");
        // Both endings are five characters long, blank included.
        const QString rest = inHead || inBody ? line.chopped(5) : line;
        // The last match is the cut, as the searched text may hold " in " too: "made in town in
        // page Body" gives "made in town", "page" and "body".
        const qsizetype at = rest.lastIndexOf(seam);
        const QString part =
            inHead ? QStringLiteral("head") : (inBody ? QStringLiteral("body") : QString());
        if (at < 0)
            hits.push_back({rest, QString(), part});
        else
            hits.push_back({rest.left(at), rest.mid(at + seam.size()), part});
    }
    return hits;
}

}  // namespace tarnwick
