#include "engine/html_facts.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <climits>
#include <cstring>
#include <memory>

#include "engine/ascii_text.h"

namespace tarnwick {

namespace {

// Without XML_PARSE_HUGE the parser gives up past 256 nested elements and drops the rest of the
// page, links and all; the body cap already bounds what it is given.
constexpr int kParseOptions = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                              HTML_PARSE_NONET | HTML_PARSE_COMPACT | XML_PARSE_HUGE;

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

bool Named(const xmlNode* node, const char* name) {
    return std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

std::string Attribute(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (value == nullptr) return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

bool HasAttribute(const xmlNode* node, const char* name) {
    return xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

bool NameIs(const std::string& name, std::string_view lowered) {
    return EqualsIgnoringCase(CollapseSpacing(name), lowered);
}

bool InsideSvg(const xmlNode* node) {
    for (const xmlNode* up = node->parent; up != nullptr; up = up->parent)
        if (up->type == XML_ELEMENT_NODE && Named(up, "svg")) return true;
    return false;
}

std::string TextContent(const xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    if (content == nullptr) return {};
    std::string text(reinterpret_cast<const char*>(content));
    xmlFree(content);
    return text;
}

void Take(const xmlNode* node, HtmlFacts& facts, bool& titleSeen, bool& baseSeen) {
    if (Named(node, "a") || Named(node, "area")) {
        if (HasAttribute(node, "href")) facts.links.push_back(Attribute(node, "href"));
    } else if (Named(node, "frame") || Named(node, "iframe")) {
        if (HasAttribute(node, "src")) facts.links.push_back(Attribute(node, "src"));
    } else if (Named(node, "title") && !titleSeen && !InsideSvg(node)) {
        titleSeen = true;
        facts.title = CollapseSpacing(TextContent(node));
    } else if (Named(node, "base") && !baseSeen && HasAttribute(node, "href")) {
        baseSeen = true;
        facts.baseHref = Attribute(node, "href");
    } else if (Named(node, "meta")) {
        const std::string name = Attribute(node, "name");
        std::string* field = NameIs(name, "keywords")      ? &facts.keywords
                             : NameIs(name, "description") ? &facts.description
                                                           : nullptr;
        if (field != nullptr && field->empty())
            *field = CollapseSpacing(Attribute(node, "content"));
    }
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

    HtmlFacts facts;
    if (utf8.empty() || utf8.size() > INT_MAX) return facts;
    const std::unique_ptr<xmlDoc, DocFree> doc(
        htmlReadMemory(utf8.data(), static_cast<int>(utf8.size()), nullptr, "UTF-8", kParseOptions));
    if (!doc) return facts;

    bool titleSeen = false, baseSeen = false;
    // Document order without recursion, so that deep nesting cannot exhaust the stack.
    for (const xmlNode* node = xmlDocGetRootElement(doc.get()); node != nullptr;) {
        if (node->type == XML_ELEMENT_NODE) Take(node, facts, titleSeen, baseSeen);
        if (node->children != nullptr && node->type == XML_ELEMENT_NODE) {
            node = node->children;
            continue;
        }
        while (node != nullptr && node->next == nullptr) node = node->parent;
        if (node != nullptr) node = node->next;
    }
    return facts;
}

}  // namespace tarnwick
