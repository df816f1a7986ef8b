// The one-pass HTML reader on any bytes: a text for each link, one line for each meta value,
// UTF-8 in and UTF-8 out; and on plain markup (tags, quoted attribute values, text: nothing
// that the two parsers are known to read differently) the same links as the libxml2 reader.

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/html/body_text.h"
#include "engine/html/html_reader.h"
#include "fuzz_input.h"
#include "testing/engine/html_facts_libxml2.h"

using namespace tarnwick;
using namespace tarnwick::fuzz;

namespace {

bool OneLine(const std::string& text) {
    return text.find_first_of("\t\n\r\f") == std::string::npos && !text.starts_with(' ') &&
           !text.ends_with(' ');
}

bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// Elements whose content HTML5 reads as text, not as tags, where libxml2 reads tags: an anchor
// inside <xmp> or <iframe> is a link to one reader alone. svg and math nest by other rules.
bool ReadsContentAsText(std::string_view name) {
    static constexpr std::string_view kNames[] = {
        "script", "style",    "xmp",       "iframe",   "noembed", "noframes", "noscript",
        "title",  "textarea", "plaintext", "template", "svg",     "math"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

// Only what HTML 4 and HTML5 parse alike: text of letters, digits, blanks and dots, and whole
// tags of letters and digits whose attribute values are quoted and hold no reference or NUL
// ("<a href="x.html">", "</p>"), and no element whose content HTML5 reads as text.
bool IsPlainMarkup(std::string_view page) {
    std::size_t at = 0;
    auto name = [&] {
        const std::size_t start = at;
        while (at < page.size() && IsLetterOrDigit(page[at])) ++at;
        return at > start;
    };
    while (at < page.size()) {
        const char c = page[at];
        if (c != '<') {
            if (!IsLetterOrDigit(c) && c != ' ' && c != '\n' && c != '.') return false;
            ++at;
            continue;
        }
        ++at;
        const bool endTag = at < page.size() && page[at] == '/';
        if (endTag) ++at;
        const std::size_t nameStart = at;
        if (!name() || ReadsContentAsText(page.substr(nameStart, at - nameStart))) return false;
        while (!endTag && at < page.size() && page[at] == ' ') {
            ++at;
            if (!name() || at + 1 >= page.size() || page[at] != '=' || page[at + 1] != '"')
                return false;
            at += 2;
            while (at < page.size() &&
                   std::string_view("\"<>&\0", 5).find(page[at]) == std::string_view::npos)
                ++at;
            if (at >= page.size() || page[at] != '"') return false;
            ++at;
        }
        if (at >= page.size() || page[at] != '>') return false;
        ++at;
    }
    return true;
}

// A plain page that the input spells, a byte a step, so that every input gives the two parsers
// something to agree on: anchors, elements that close or nest others, and text.
std::string PlainPageOf(std::string_view input) {
    static const char* const kTags[] = {"p",  "div", "span", "b",   "i",      "ul",     "li",
                                        "ol", "h1",  "em",   "td",  "table",  "tr",     "form",
                                        "dl", "dd",  "font", "nav", "center", "section"};
    std::string page;
    for (std::size_t i = 0; i < input.size(); ++i) {
        const unsigned char step = static_cast<unsigned char>(input[i]);
        const char* tag = kTags[(step >> 3) % std::size(kTags)];
        switch (step & 7) {
            case 0:
                page += "<a href=\"l" + std::to_string(i) + ".html\">";
                break;
            case 1:
                page += "</a>";
                break;
            case 2:
                page += std::string("<") + tag + ">";
                break;
            case 3:
                page += std::string("</") + tag + ">";
                break;
            default:
                page += "w" + std::to_string(step) + " ";
                break;
        }
    }
    return page;
}

std::vector<std::string_view> Sorted(const TextList& links) {
    std::vector<std::string_view> sorted(links.begin(), links.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view page = Bytes(data, size);
    const HtmlFacts facts = ReadHtmlFacts(page);
    Require(facts.links.size() == facts.linkTexts.size(), "a text for each link");
    for (const std::string* line :
         {&facts.title, &facts.keywords, &facts.description, &facts.robots})
        Require(OneLine(*line), "one line each");
    if (IsValidUtf8(page)) {
        bool valid = IsValidUtf8(facts.title) && IsValidUtf8(facts.refreshUrl);
        for (const std::string_view link : facts.links) valid = valid && IsValidUtf8(link);
        for (const std::string_view text : facts.linkTexts) valid = valid && IsValidUtf8(text);
        for (const HtmlResource& resource : facts.resources)
            valid = valid && IsValidUtf8(resource.url) && IsValidUtf8(resource.text);
        Require(valid, "UTF-8 in, UTF-8 out");
    }
    if (IsPlainMarkup(page) && IsValidUtf8(page))
        Require(Sorted(facts.links) == Sorted(ReadHtmlFactsLibxml2(page).links),
                "the links libxml2 reads in plain markup");
    const std::string plain = PlainPageOf(page.substr(0, 512));
    Require(Sorted(ReadHtmlFacts(plain).links) == Sorted(ReadHtmlFactsLibxml2(plain).links),
            "the links libxml2 reads in a plain page");
    return 0;
}
