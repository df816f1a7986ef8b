#include "engine/html_facts.h"

#include <libxml/HTMLparser.h>
#include <libxml/SAX2.h>
#include <libxml/parserInternals.h>

#include <climits>
#include <cstring>
#include <optional>

#include "engine/ascii_text.h"

namespace tarnwick {

namespace {

// XML_PARSE_HUGE lifts the parser's limits on depth and length, so that no deep nesting drops
// the rest of a page, links and all; the body cap already bounds what it is given.
// The text is UTF-8 already: HTML_PARSE_IGNORE_ENC keeps a meta charset from decoding it again.
constexpr int kParseOptions = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                              HTML_PARSE_NONET | HTML_PARSE_COMPACT | HTML_PARSE_IGNORE_ENC |
                              XML_PARSE_HUGE;

// The facts gathered as the parser reports elements and text, with no document tree built:
// the parser's own stack of open elements is the tree that matters here.
struct FactsReader {
    HtmlFacts facts;
    int depth = 0;        // open elements
    int svgDepth = 0;     // open svg elements
    int titleDepth = -1;  // the depth of the title element being read, -1 outside it
    bool titleSeen = false;
    bool baseSeen = false;
    std::string title;
};

FactsReader& ReaderOf(void* context) {
    return *static_cast<FactsReader*>(static_cast<htmlParserCtxtPtr>(context)->_private);
}

bool Is(const xmlChar* name, const char* wanted) {
    return std::strcmp(reinterpret_cast<const char*>(name), wanted) == 0;
}

// The value of attribute `name`, "" for one written without a value; nullopt when absent. The
// parser has already dropped repeated attributes, lower-cased the names and decoded entities.
std::optional<std::string> Attribute(const xmlChar** attributes, const char* name) {
    for (const xmlChar** at = attributes; at != nullptr && *at != nullptr; at += 2)
        if (Is(at[0], name))
            return at[1] != nullptr ? std::string(reinterpret_cast<const char*>(at[1]))
                                    : std::string();
    return std::nullopt;
}

bool NameIs(const std::string& name, std::string_view lowered) {
    return EqualsIgnoringCase(CollapseSpacing(name), lowered);
}

void OnStart(void* context, const xmlChar* name, const xmlChar** attributes) {
    FactsReader& reader = ReaderOf(context);
    HtmlFacts& facts = reader.facts;
    ++reader.depth;
    if (Is(name, "a") || Is(name, "area")) {
        if (auto href = Attribute(attributes, "href")) facts.links.push_back(std::move(*href));
    } else if (Is(name, "frame") || Is(name, "iframe")) {
        if (auto src = Attribute(attributes, "src")) facts.links.push_back(std::move(*src));
    } else if (Is(name, "svg")) {
        ++reader.svgDepth;
    } else if (Is(name, "title") && !reader.titleSeen && reader.svgDepth == 0) {
        reader.titleSeen = true;
        reader.titleDepth = reader.depth;
    } else if (Is(name, "base") && !reader.baseSeen) {
        if (auto href = Attribute(attributes, "href")) {
            reader.baseSeen = true;
            facts.baseHref = std::move(*href);
        }
    } else if (Is(name, "meta")) {
        const std::string metaName = Attribute(attributes, "name").value_or(std::string());
        std::string* field = NameIs(metaName, "keywords")      ? &facts.keywords
                             : NameIs(metaName, "description") ? &facts.description
                                                               : nullptr;
        if (field != nullptr && field->empty())
            *field = CollapseSpacing(Attribute(attributes, "content").value_or(std::string()));
    }
}

void OnEnd(void* context, const xmlChar* name) {
    FactsReader& reader = ReaderOf(context);
    if (reader.depth == reader.titleDepth) {
        reader.titleDepth = -1;
        reader.facts.title = CollapseSpacing(reader.title);
    }
    if (Is(name, "svg") && reader.svgDepth > 0) --reader.svgDepth;
    if (reader.depth > 0) --reader.depth;
}

// All text inside the title element, that of elements within it included.
void OnText(void* context, const xmlChar* text, int length) {
    FactsReader& reader = ReaderOf(context);
    if (reader.titleDepth >= 0)
        reader.title.append(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
}

// The HTML parser's handlers with the tree builders left out.
htmlSAXHandler FactsHandler() {
    htmlSAXHandler handler;
    std::memset(&handler, 0, sizeof handler);
    xmlSAX2InitHtmlDefaultSAXHandler(&handler);
    handler.internalSubset = nullptr;
    handler.startDocument = nullptr;
    handler.endDocument = nullptr;
    handler.reference = nullptr;
    handler.processingInstruction = nullptr;
    handler.comment = nullptr;
    handler.startElement = OnStart;
    handler.endElement = OnEnd;
    handler.characters = OnText;
    handler.cdataBlock = OnText;
    return handler;
}

}  // namespace

std::string CollapseSpacing(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool pendingBlank = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank) out += ' ';
        pendingBlank = false;
        out += c;
    }
    return out;
}

HtmlFacts ReadHtmlFacts(std::string_view utf8) {
    // Once per process, before any thread parses.
    static const bool initialised = (xmlInitParser(), true);
    (void)initialised;
    static const htmlSAXHandler handler = FactsHandler();

    if (utf8.empty() || utf8.size() > INT_MAX) return {};
    htmlParserCtxtPtr context =
        htmlCreateMemoryParserCtxt(utf8.data(), static_cast<int>(utf8.size()));
    if (context == nullptr) return {};
    // As htmlReadMemory sets a parser up, with these handlers instead of the tree builders.
    std::memcpy(context->sax, &handler, sizeof(xmlSAXHandlerV1));
    FactsReader reader;
    context->_private = &reader;
    htmlCtxtUseOptions(context, kParseOptions);
    // UTF-8 by name rather than through its converter, which would copy the whole text first.
    xmlSwitchEncoding(context, XML_CHAR_ENCODING_UTF8);
    htmlParseDocument(context);
    // A title that the page never closed ends with the page.
    if (reader.titleDepth >= 0) reader.facts.title = CollapseSpacing(reader.title);
    if (context->myDoc != nullptr) xmlFreeDoc(context->myDoc);
    htmlFreeParserCtxt(context);
    return std::move(reader.facts);
}

}  // namespace tarnwick
