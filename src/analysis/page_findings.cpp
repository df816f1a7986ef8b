#include "analysis/page_findings.h"

#include "analysis/needle_finder.h"
#include "common/text_rules.h"

namespace tarnwick {

namespace {

// The keywords of a lower-cased keyword list, in their order: the pieces between commas, each
// trimmed and lower-cased, also empty ones.
QStringList KeywordsOf(const QString& keywords) {
    QStringList pieces;
    // 2. s is where the next keyword starts; c only has to start above 1.
    int s = 1;
    int c = 3;
    // 3. A comma at position 1 counts as no comma at all: such a list is one keyword.
    while (c > 1) {
        c = Find(keywords, u",", s);
        const QString keyword = c > 1 ? Cut(keywords, s, c - s) : CutFrom(keywords, s);
        s = c + 1;
        pieces.append(LowerCase(TrimBlanks(keyword)));
    }
    return pieces;
}

}  // namespace

std::optional<QStringList> KeywordMisses(const QString& keywords, bool auditOn,
                                         QStringView lowerBody) {
    // 1.
    const QString lowered = LowerCase(keywords);
    if (lowered.size() < 3 || !auditOn) return std::nullopt;
    // 2. and 3. All keywords are looked for in one pass over the body, however many there are;
    // a keyword listed twice is missed twice, in the order of the list.
    const QStringList pieces = KeywordsOf(lowered);
    const std::vector<bool> found = OccurIn(lowerBody, pieces);
    QStringList misses;
    for (qsizetype k = 0; k < pieces.size(); ++k)
        if (!found[static_cast<size_t>(k)]) misses.append(pieces[k]);
    return misses;
}

SearchHits FindSearchText(const QString& text, QStringView head, QStringView body,
                          QStringView lowerHead, QStringView lowerBody) {
    if (text.isEmpty()) return {};
    // 2. No capital letter and no blank at either end: the search is blind to case.
    const bool blindToCase = text == TrimBlanks(LowerCase(text));
    // 3. and 4. A text that the part begins with is never listed for that part.
    return {Find(blindToCase ? lowerHead : head, text) > 1,
            Find(blindToCase ? lowerBody : body, text) > 1};
}

}  // namespace tarnwick
