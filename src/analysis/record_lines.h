#pragma once

// The lines the page step writes into the page-record lists, lstProblem and lstFound, and their
// reading back by the exports: each line's form is written down here only.

#include <QString>
#include <vector>

namespace tarnwick {

class ListBox;

// lstPageData, lstDescribe and lstPageTitle. Each line is made at its own size, with no room
// to grow: the lists keep them for the whole crawl.
QString KeywordsLine(const QString& keywords);
QString DescriptionLine(const QString& description);
QString SnippetLine(const QString& snippet);
QString TitleLine(const QString& title);

// The value inside a line of those lists, or the empty text when the line has another form
// (DescriptionOfLine of a snippet line).
QString KeywordsOfLine(const QString& line);
QString DescriptionOfLine(const QString& line);
QString TitleOfLine(const QString& line);

// One line of lstProblem: a meta keyword that the page's body lacks.
struct KeywordProblem {
    QString url;
    QString keyword;
};
QString KeywordProblemLine(const QString& url, const QString& keyword);

// One line of lstFound: the search text in the head or in the body of a page.
enum class PagePart { Head, Body };
struct SearchHit {
    QString text;
    QString url;
    QString part;  // "head" or "body"; empty for a line of another form
};
QString SearchHitLine(const QString& text, const QString& url, PagePart part);

// The lines read back into their parts. A URL holds no blank, so the first " is missing " and
// the last " in " are the seams.
std::vector<KeywordProblem> KeywordProblems(const ListBox& lstProblem);
std::vector<SearchHit> SearchHits(const ListBox& lstFound);

}  // namespace tarnwick
