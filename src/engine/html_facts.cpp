/*
 * Collapses spacing and hands the reading of facts to ReadHtmlFactsInOnePass.
 */
#include "engine/html_facts.h"

#include "engine/html_reader.h"

namespace tarnwick {

std::string CollapseSpacing(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool pendingBlank = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            // A blank is written just before a later byte, so spacing at either end leaves
            // nothing: " a  b " becomes "a b".
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank) out += ' ';
        pendingBlank = false;
        out += c;
    }
    return out;
}

HtmlFacts ReadHtmlFacts(std::string_view utf8) { return ReadHtmlFactsInOnePass(utf8); }

}  // namespace tarnwick
