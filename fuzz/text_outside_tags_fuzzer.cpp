// TextOutsideTags over any text: no tag mark or line break comes out, and a limited walk gives
// the first characters of the whole one.

#include "analysis/record_page_summary.h"
#include "fuzz_input.h"

using namespace tarnwick;
using namespace tarnwick::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = Text(Bytes(data, size));
    const QString whole = TextOutsideTags(text);
    Require(whole.size() <= text.size(), "no longer than the text");
    for (const QChar c : {u'<', u'>', u'\t', u'\n', u'\r'})
        Require(!whole.contains(c), "no tag mark, tab or line break");
    for (const qsizetype limit : {qsizetype{0}, qsizetype{1}, qsizetype{75}, text.size() / 2})
        Require(TextOutsideTags(text, limit) == whole.left(limit), "a limit cuts the whole walk");
    return 0;
}
