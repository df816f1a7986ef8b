/*
 * Turns the values of a crawled page into one-line texts and takes such lines apart again. Writing
 * and reading share the constants below, so changing one alters both directions at once, and lines
 * made before the change no longer read back. Nothing is escaped: a value that itself holds a seam
 * is told apart only by which occurrence the reader picks.
 */
#include "analysis/record_lines.h"

#include <QStringBuilder>

#include "ui/list_box.h"

namespace tarnwick {

namespace {

constexpr QStringView KeywordsPrefix = u":: Keywords=";
constexpr QStringView DescriptionPrefix = u":: Description=";
// "Snipet" with one "p", as the report has always read it.
constexpr QStringView SnippetPrefix = u":: Snipet=";
constexpr QStringView TitlePrefix = u":: Title=";
// Every line but the title's is closed by it.
constexpr QStringView LineEnd = u" :=:";
constexpr QStringView MissingSeam = u" is missing ";
constexpr QStringView HitSeam = u" in ";
constexpr QStringView HeadEnd = u" Head";
constexpr QStringView BodyEnd = u" Body";

// A wrong form and an empty value both give the empty text. For ":: Keywords=a,b :=:" the prefix
// takes 12 of the 19 characters and the end 4, which leaves the 3 of "a,b". With the default end,
// every line passes the second test.
QString ValueOfLine(const QString& line, QStringView prefix, QStringView end = {}) {
    if (!line.startsWith(prefix) || !line.endsWith(end)) return {};
    return line.mid(prefix.size(), line.size() - prefix.size() - end.size());
}

// "u is missing red is missing blue" gives the URL "u" and the keyword "red is missing blue".
// Without a seam the whole line becomes the URL.
KeywordProblem ReadKeywordProblem(const QString& line) {
    const qsizetype at = line.indexOf(MissingSeam);
    if (at < 0) return {line, QString()};
    return {line.left(at), line.mid(at + MissingSeam.size())};
}

SearchHit ReadSearchHit(const QString& line) {
    const bool inHead = line.endsWith(HeadEnd);
    const bool inBody = line.endsWith(BodyEnd);
    // One length serves both endings because " Head" and " Body" have 5 characters each; keep them
    // equal.
    const QString rest = inHead || inBody ? line.chopped(HeadEnd.size()) : line;
    const QString part =
        inHead ? QStringLiteral("head") : (inBody ? QStringLiteral("body") : QString());
    // The search text may hold " in " itself: "cats in hats in u Head" gives the text "cats in
    // hats", the URL "u" and the part "head".
    const qsizetype at = rest.lastIndexOf(HitSeam);
    if (at < 0) return {rest, QString(), part};
    return {rest.left(at), rest.mid(at + HitSeam.size()), part};
}

}  // namespace

QString KeywordsLine(const QString& keywords) { return KeywordsPrefix % keywords % LineEnd; }

QString DescriptionLine(const QString& description) {
    return DescriptionPrefix % description % LineEnd;
}

QString SnippetLine(const QString& snippet) { return SnippetPrefix % snippet % LineEnd; }

QString TitleLine(const QString& title) { return TitlePrefix % title; }

QString KeywordsOfLine(const QString& line) { return ValueOfLine(line, KeywordsPrefix, LineEnd); }

QString DescriptionOfLine(const QString& line) {
    return ValueOfLine(line, DescriptionPrefix, LineEnd);
}

QString TitleOfLine(const QString& line) { return ValueOfLine(line, TitlePrefix); }

QString KeywordProblemLine(const QString& url, const QString& keyword) {
    return url % MissingSeam % keyword;
}

QString SearchHitLine(const QString& text, const QString& url, PagePart part) {
    return text % HitSeam % url % (part == PagePart::Head ? HeadEnd : BodyEnd);
}

std::vector<KeywordProblem> KeywordProblems(const ListBox& lstProblem) {
    std::vector<KeywordProblem> problems;
    for (int32_t i = 0; i < lstProblem.count(); ++i)
        problems.push_back(ReadKeywordProblem(lstProblem.line(i)));
    return problems;
}

std::vector<SearchHit> SearchHits(const ListBox& lstFound) {
    std::vector<SearchHit> hits;
    for (int32_t i = 0; i < lstFound.count(); ++i) hits.push_back(ReadSearchHit(lstFound.line(i)));
    return hits;
}

}  // namespace tarnwick
