#include "engine/html/stylesheet_reader.h"

#include <string>

#include "engine/html/body_text.h"
#include "engine/html/charset_labels.h"

namespace tarnwick {

namespace {

// The label of a style sheet's first bytes, '@charset "label";' exactly as written there.
std::string_view AtCharsetLabel(std::string_view body) {
    constexpr std::string_view kStart = "@charset \"";
    if (!body.starts_with(kStart)) return {};
    const std::size_t quote = body.find('"', kStart.size());
    if (quote == std::string_view::npos || quote + 1 >= body.size() || body[quote + 1] != ';')
        return {};
    return body.substr(kStart.size(), quote - kStart.size());
}

// The charset label that the body is decoded by when it has no byte-order mark. A sheet that
// its @charset could be read in is not UTF-16, whatever that says.
std::string StylesheetCharset(std::string_view contentType, std::string_view body) {
    std::string label = CharsetOfContentType(contentType);
    if (!EncodingOfLabel(label).empty()) return label;
    label = AtCharsetLabel(body);
    const std::string_view encoding = EncodingOfLabel(label);
    if (encoding.empty() || encoding == "UTF-16BE" || encoding == "UTF-16LE") return "utf-8";
    return label;
}

}  // namespace

std::vector<StylesheetReference> ReadStylesheet(const WebUrl& url, std::string_view contentType,
                                                std::string_view body) {
    std::string decoded;
    const std::string_view utf8 = DecodeBodyInPlace(
        body, "text/css; charset=" + StylesheetCharset(contentType, body), decoded);
    const UrlResolver resolver(url);
    std::vector<StylesheetReference> references;
    for (const CssReference& reference : ReadCssReferences(utf8))
        if (auto resolved = resolver.Resolve(reference.url))
            references.push_back({std::move(*resolved), reference.kind});
    return references;
}

}  // namespace tarnwick
