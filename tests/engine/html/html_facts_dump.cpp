// Prints the facts that the engine's reader finds in each page named, in the differential
// test's format: "== PATH", then one "field: value" line each, values escaped so that each is
// one line; a resource that is a style sheet ends with "\tstylesheet".
//
//     html_facts_dump onepass|text PAGE...
//
// "text" prints each page's text as the engine decodes it, for the reference parser to read.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/html/html_reader.h"
#include "testing/engine/decode_body.h"

namespace {

std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

void Print(const tarnwick::HtmlFacts& facts) {
    std::cout << "title: " << Escaped(facts.title) << "\nkeywords: " << Escaped(facts.keywords)
              << "\ndescription: " << Escaped(facts.description)
              << "\nrobots: " << Escaped(facts.robots) << "\nbase: " << Escaped(facts.baseHref)
              << "\ncanonical: " << Escaped(facts.canonical)
              << "\nrefresh: " << Escaped(facts.refreshUrl) << "\n";
    const tarnwick::HtmlAudit& audit = facts.audit;
    std::cout << "h1: " << audit.h1Count << "\t" << Escaped(audit.firstH1)
              << "\nimages without alt: " << audit.imagesWithoutAlt << "\t"
              << audit.imagesWithEmptyAlt << "\nnofollow links: " << audit.nofollowLinks
              << "\nwords: " << audit.words << "\nlang: " << Escaped(audit.lang) << "\n";
    for (std::size_t at = 0, end; (end = audit.anchors.find('\n', at)) != std::string::npos;
         at = end + 1)
        std::cout << "anchor: " << Escaped(audit.anchors.substr(at, end - at)) << "\n";
    for (const tarnwick::HtmlAlternate& alternate : audit.alternates)
        std::cout << "alternate: " << Escaped(alternate.lang) << "\t" << Escaped(alternate.href)
                  << "\n";
    for (std::size_t i = 0; i < facts.links.size(); ++i)
        std::cout << "link: " << Escaped(facts.links[i]) << "\t" << Escaped(facts.linkTexts[i])
                  << "\n";
    for (const tarnwick::HtmlResource& resource : facts.resources)
        std::cout << "resource: " << Escaped(resource.url) << "\t" << Escaped(resource.text)
                  << (resource.kind == tarnwick::ResourceKind::Stylesheet ? "\tstylesheet" : "")
                  << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: html_facts_dump onepass|text PAGE...\n";
        return 2;
    }
    const std::string reader = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        if (!file) {
            std::cerr << "cannot read " << argv[i] << "\n";
            return 1;
        }
        std::ostringstream bytes;
        bytes << file.rdbuf();
        // As the engine reads a page: decoded to UTF-8 first.
        const std::string utf8 = tarnwick::DecodeBody(bytes.str(), "text/html").utf8;
        std::cout << "== " << argv[i] << "\n";
        if (reader == "text")
            std::cout << "text: " << Escaped(utf8) << "\n";
        else
            Print(tarnwick::ReadHtmlFacts(utf8));
    }
    return 0;
}
