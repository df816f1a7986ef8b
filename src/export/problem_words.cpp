/*
 * Turns a problem's kind and count into English words, all through one table that holds the
 * singular and the plural of each known kind.
 */
#include "export/problem_words.h"

namespace tarnwick {

namespace {

struct KindWords {
    QStringView kind;
    QStringView one;
    QStringView many;
};

const KindWords Words[] = {
    {u"failed", u"failed link", u"failed links"},
    {u"resource", u"broken resource", u"broken resources"},
    {u"outbound", u"broken outbound link", u"broken outbound links"},
    {u"redirect", u"redirect", u"redirects"},
    {u"blocked", u"link blocked by robots.txt", u"links blocked by robots.txt"},
    {u"malformed", u"malformed link", u"malformed links"},
    {u"not_followed", u"link not followed", u"links not followed"},
    {u"suspect", u"suspect link", u"suspect links"},
    {u"issue", u"page issue", u"page issues"},
    {u"problem", u"problem", u"problems"},
};

// A kind the table lacks still gets words: "xyz" becomes "xyz link" or "xyz links".
QString Noun(const QString& kind, bool many) {
    for (const KindWords& words : Words)
        if (words.kind == kind) return (many ? words.many : words.one).toString();
    return kind + (many ? QStringLiteral(" links") : QStringLiteral(" link"));
}

}  // namespace

// Only 1 takes the singular, so zero reads "0 failed links".
QString CountedProblems(const QString& kind, qsizetype count, const QString& adjective) {
    return QString::number(count) + u' ' + (adjective.isEmpty() ? QString() : adjective + u' ') +
           Noun(kind, count != 1);
}

// The list is taken by value because takeLast shortens it: a, b, c leaves "a, b", then " and " and
// c are added.
QString JoinedCounts(QStringList parts) {
    if (parts.size() < 2) return parts.join(QString());
    const QString last = parts.takeLast();
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

QString ProblemKindTitle(const QString& kind) {
    QString title = Noun(kind, true);
    // Only the first letter is raised, so "robots.txt" within a title stays as it is.
    if (!title.isEmpty()) title[0] = title[0].toUpper();
    return title;
}

}  // namespace tarnwick
