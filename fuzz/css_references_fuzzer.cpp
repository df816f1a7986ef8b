// The CSS reference reader on any bytes: every reference it gives is one a browser would fetch
// (no blank at its ends, not empty, no data: URL, no fragment of the same document), UTF-8 in
// and UTF-8 out; and any text written back as a url() or an @import of escapes, quoted or
// not, reads as that text again.

#include <QList>
#include <QString>
#include <QStringDecoder>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/html/body_text.h"
#include "engine/html/css_references.h"
#include "engine/url/ascii_text.h"
#include "fuzz_input.h"

using namespace tarnwick;
using namespace tarnwick::fuzz;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Every character of `text` as a hex escape, so that no character of it is read as it is.
std::string Escaped(std::string_view text) {
    // A leading byte-order mark is a character here, as the reader reads it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    std::string escaped;
    for (const uint code : QString(utf8(QByteArrayView(text.data(), text.size()))).toUcs4()) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "\\%X ", static_cast<unsigned>(code));
        escaped += hex;
    }
    return escaped;
}

// At most `most` bytes of UTF-8 text, cut at a character's start.
std::string_view Head(std::string_view text, std::size_t most) {
    if (text.size() <= most) return text;
    while (most > 0 && (static_cast<unsigned char>(text[most]) & 0xC0) == 0x80) --most;
    return text.substr(0, most);
}

// What a reference of `text` reads as: NUL as U+FFFD, blanks at the ends dropped; nothing for
// a reference that is left out.
std::vector<CssReference> Expected(std::string_view text, CssReferenceKind kind) {
    std::string url;
    for (const char c : text) url += c == '\0' ? std::string("\xEF\xBF\xBD") : std::string(1, c);
    while (!url.empty() && IsBlank(url.back())) url.pop_back();
    const std::size_t start = url.find_first_not_of(" \t\n\r\f");
    url.erase(0, start == std::string::npos ? url.size() : start);
    if (url.empty() || url[0] == '#' || StartsWithIgnoringCase(url, "data:")) return {};
    return {{url, kind}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view css = Bytes(data, size);
    const std::vector<CssReference> references = ReadCssReferences(css);
    for (const CssReference& reference : references) {
        const std::string& url = reference.url;
        Require(!url.empty() && !IsBlank(url.front()) && !IsBlank(url.back()),
                "no blank at the ends, not empty");
        Require(url[0] != '#' && !StartsWithIgnoringCase(url, "data:"), "nothing left out");
        Require(!IsValidUtf8(css) || IsValidUtf8(url), "UTF-8 in, UTF-8 out");
    }
    if (!IsValidUtf8(css)) return 0;
    const std::string_view text = Head(css, 256);
    const std::string escaped = Escaped(text);
    const std::vector<CssReference> url = Expected(text, CssReferenceKind::Url);
    const std::vector<CssReference> import = Expected(text, CssReferenceKind::Import);
    Require(ReadCssReferences("a{b:url(" + escaped + ")}") == url, "an unquoted url() reads back");
    Require(ReadCssReferences("a{b:url( '" + escaped + "' )}") == url, "a quoted url() reads back");
    Require(ReadCssReferences("@import \"" + escaped + "\";") == import, "an @import reads back");
    return 0;
}
