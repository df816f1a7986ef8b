#include "analysis/record_page_summary.h"

#include <algorithm>

#include "analysis/record_lines.h"
#include "common/text_rules.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

// The description line's fixed parts have 19 characters: a description of 0 to 3 characters
// gives way to the snippet.
constexpr int ShortestDescriptionLine = 23;
constexpr int SnippetLength = 75;

}  // namespace

QString FindSnippet(QStringView body) {
    return FirstChars(TextOutsideTags(body, SnippetLength), SnippetLength);
}

void RecordPageSummary(MainScreen& screen, const QString& snippet) {
    Spider& spider = screen.Spider1;

    // 1.
    QString describeLine = DescriptionLine(spider.PageDescription());
    // 2.
    if (describeLine.size() < ShortestDescriptionLine) describeLine = SnippetLine(snippet);
    // 3. An engine failure must come before the first append, so the lists keep equal counts.
    const QString url = spider.PageUrl();
    const QString keywordsLine = KeywordsLine(spider.PageKeywords());
    const QString titleLine = TitleLine(spider.PageTitle());

    // 4. to 7.
    screen.lstSpidered.append(url);
    screen.lstPageData.append(keywordsLine);
    screen.lstDescribe.append(describeLine);
    screen.lstPageTitle.append(titleLine);

    // 8.
    screen.txtDidCount.setText(DecimalText(screen.lstSpidered.count()));

    // 9. Progress shows while a long crawl runs.
    screen.lstSpidered.repaint();
    screen.lstPageData.repaint();
    screen.lstPageTitle.repaint();
    screen.lstDescribe.repaint();
    screen.txtDidCount.repaint();
}

QString TextOutsideTags(QStringView text, qsizetype limit) {
    bool inTag = false;
    QString output;
    output.reserve(std::min(limit, text.size()));
    for (QChar c : text) {
        if (output.size() >= limit) break;
        // 1.
        if (c == u'<') inTag = true;
        // 2.
        if (c == u'>') {
            inTag = false;
            c = u'.';
        }
        // 3.
        if (c == u'\t' || c == u'\n' || c == u'\r') c = u'.';
        // 4. An unclosed "<" drops the rest of the text.
        if (!inTag) output.append(c);
    }
    return output;
}

}  // namespace tarnwick
