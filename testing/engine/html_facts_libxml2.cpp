#include "testing/engine/html_facts_libxml2.h"

#include <libxml/HTMLparser.h>
#include <libxml/SAX2.h>
#include <libxml/parserInternals.h>

#include <climits>
#include <cstring>
#include <vector>

#include "engine/html/html_facts_collector.h"

namespace tarnwick {

namespace {

// XML_PARSE_HUGE lifts the parser's limits on depth and length, so that no deep nesting drops
// the rest of a page, links and all; the body cap already bounds what it is given.
// The text is UTF-8 already: HTML_PARSE_IGNORE_ENC keeps a meta charset from decoding it again.
constexpr int kParseOptions = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                              HTML_PARSE_NONET | HTML_PARSE_COMPACT | HTML_PARSE_IGNORE_ENC |
                              XML_PARSE_HUGE;

// The parser's own stack of open elements is the tree that matters here: no document tree is
// built, and its elements and text go to the collector as they are reported.
struct Libxml2Reader {
    HtmlFactsCollector collector;
    std::vector<HtmlAttribute> attributes;
    int foreignDepth = 0;  // open svg and math elements
};

bool IsForeignRoot(std::string_view name) { return name == "svg" || name == "math"; }

Libxml2Reader& ReaderOf(void* context) {
    return *static_cast<Libxml2Reader*>(static_cast<htmlParserCtxtPtr>(context)->_private);
}

std::string_view View(const xmlChar* text) {
    return text != nullptr ? std::string_view(reinterpret_cast<const char*>(text))
                           : std::string_view();
}

// The parser has already dropped repeated attributes, lower-cased the names and decoded
// entities.
void OnStart(void* context, const xmlChar* name, const xmlChar** attributes) {
    Libxml2Reader& reader = ReaderOf(context);
    reader.attributes.clear();
    for (const xmlChar** at = attributes; at != nullptr && *at != nullptr; at += 2)
        reader.attributes.push_back({View(at[0]), View(at[1])});
    if (IsForeignRoot(View(name))) ++reader.foreignDepth;
    reader.collector.Start(View(name), reader.attributes, reader.foreignDepth > 0);
}

void OnEnd(void* context, const xmlChar* name) {
    Libxml2Reader& reader = ReaderOf(context);
    if (IsForeignRoot(View(name)) && reader.foreignDepth > 0) --reader.foreignDepth;
    reader.collector.End(View(name));
}

void OnText(void* context, const xmlChar* text, int length) {
    ReaderOf(context).collector.Text(
        std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)));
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
    // The text of style and script elements, which the parser reports apart.
    handler.cdataBlock = OnText;
    return handler;
}

}  // namespace

HtmlFacts ReadHtmlFactsLibxml2(std::string_view utf8) {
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
    Libxml2Reader reader;
    context->_private = &reader;
    htmlCtxtUseOptions(context, kParseOptions);
    // UTF-8 by name rather than through its converter, which would copy the whole text first.
    xmlSwitchEncoding(context, XML_CHAR_ENCODING_UTF8);
    htmlParseDocument(context);
    if (context->myDoc != nullptr) xmlFreeDoc(context->myDoc);
    htmlFreeParserCtxt(context);
    return reader.collector.Finish();
}

}  // namespace tarnwick
