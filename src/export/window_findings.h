#pragma once

#include <QString>
#include <vector>

namespace tarnwick {

class ListBox;

// One line of lstProblem: a meta keyword that the page's body lacks.
struct KeywordProblem {
    QString url;
    QString keyword;
};

// One line of lstFound: the search text in the head or in the body of a page.
struct SearchHit {
    QString text;
    QString url;
    QString part;  // "head" or "body"
};

// The lines are read back into their parts; the window builds them as
// URL + " is missing " + keyword, and text + " in " + URL + " Head" (or " Body"). A URL holds no
// blank, so the first " is missing " and the last " in " are the seams.
std::vector<KeywordProblem> KeywordProblems(const ListBox& lstProblem);
std::vector<SearchHit> SearchHits(const ListBox& lstFound);

}  // namespace tarnwick
