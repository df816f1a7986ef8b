// The search through a window over the scripted engine. Input: search text, NUL, head, NUL,
// body. At most one hit per part is listed, each naming the text searched for.

#include "analysis/search_page_text.h"
#include "common/text_rules.h"
#include "fuzz_input.h"
#include "support/test_screen.h"

using namespace tarnwick;
using namespace tarnwick::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static testing::TestScreen& t = *new testing::TestScreen;
    const auto parts = Parts(Bytes(data, size), 3);
    MainScreen& screen = t.screen;
    t.spider.calls.clear();
    screen.txtSearch.setText(Text(parts[0]));
    const QString head = parts.size() > 1 ? Text(parts[1]) : QString();
    screen.PageParts = {head + (parts.size() > 2 ? Text(parts[2]) : QString()), head.size()};
    screen.lstFound.clear();

    const QString& text = screen.txtSearch.text();
    SearchPageText(screen,
                   FindSearchText(text, screen.PageHead(), screen.PageBody(),
                                  LowerCase(screen.PageHead()), LowerCase(screen.PageBody())));
    Require(screen.lstFound.count() <= 2, "one hit at most in each part");
    Require(!text.isEmpty() || screen.lstFound.count() == 0, "an empty search finds nothing");
    for (int32_t i = 0; i < screen.lstFound.count(); ++i)
        Require(screen.lstFound.line(i).startsWith(text + QStringLiteral(" in ")),
                "a hit names the text");
    if (!text.isEmpty())
        Require(screen.txtStringCnt.text() == DecimalText(screen.lstFound.count()),
                "the count box counts the hits");
    return 0;
}
