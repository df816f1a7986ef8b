#include "engine/html/body_text.h"

#include <iconv.h>

#include <QString>
#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "common/utf8_text.h"
#include "engine/html/charset_labels.h"
#include "engine/url/ascii_text.h"

namespace tarnwick {

namespace {

constexpr std::size_t kMetaScanLimit = 64 * 1024;
constexpr char kReplacement[] = "\xEF\xBF\xBD";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// x-user-defined: ASCII as it is, every other byte one character of a private range.
char16_t UserDefinedCharacter(unsigned char byte) {
    return byte < 0x80 ? byte : static_cast<char16_t>(0xF780 + (byte - 0x80));
}

std::string UserDefined(std::string_view body) {
    std::string out;
    out.reserve(body.size() * 2);
    for (const char c : body) {
        const unsigned code = UserDefinedCharacter(static_cast<unsigned char>(c));
        if (code < 0x80) {
            out += c;
            continue;
        }
        // U+F780 to U+F7FF, three bytes each
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// The value after "charset=" in `text`, unquoted; empty when there is none.
std::string CharsetParameter(std::string_view text) {
    const std::string lowered = AsciiLowered(text);
    for (std::size_t at = lowered.find("charset"); at != std::string::npos;
         at = lowered.find("charset", at + 7)) {
        std::size_t i = at + 7;
        while (i < text.size() && IsSpace(text[i])) ++i;
        if (i >= text.size() || text[i] != '=') continue;
        ++i;
        while (i < text.size() && IsSpace(text[i])) ++i;
        const char quote = i < text.size() && (text[i] == '"' || text[i] == '\'') ? text[i++] : 0;
        std::size_t end = i;
        while (end < text.size() && text[end] != quote && text[end] != ';' &&
               (quote != 0 || !IsSpace(text[end])))
            ++end;
        if (end > i) return std::string(text.substr(i, end - i));
    }
    return {};
}

// Where iconv writes: the decoded UTF-8, or the page's 16-bit text.
struct Utf8Out {
    static constexpr const char* kTarget = "UTF-8";
    std::string& text;
    void Reserve(std::size_t bytes) { text.reserve(bytes + bytes / 2 + 16); }
    void Append(const char* from, const char* to) { text.append(from, to); }
    void AppendReplacement() { text += kReplacement; }
};

struct Utf16Out {
    static constexpr const char* kTarget =
        std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
    QString& text;
    void Reserve(std::size_t bytes) { text.reserve(static_cast<qsizetype>(bytes)); }
    void Append(const char* from, const char* to) {
        text.append(reinterpret_cast<const QChar*>(from), (to - from) / 2);
    }
    void AppendReplacement() { text += QChar(QChar::ReplacementCharacter); }
};

// With iconv from `decoder`; false when iconv has no such decoder.
template <typename Out>
bool Convert(std::string_view body, const std::string& decoder, Out out) {
    iconv_t cd = iconv_open(Out::kTarget, decoder.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    out.text.clear();
    out.Reserve(body.size());
    char* in = const_cast<char*>(body.data());
    std::size_t inLeft = body.size();
    // What an undecodable sequence skips: in UTF-16 a whole unit (an unpaired surrogate), so
    // that the rest is read in step.
    const std::size_t skip = decoder.starts_with("UTF-16") ? 2 : 1;
    // iconv writes whole characters only, so each piece is whole 16-bit units too.
    alignas(char16_t) std::array<char, 16384> buffer;
    while (inLeft > 0) {
        char* outAt = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t result = iconv(cd, &in, &inLeft, &outAt, &outLeft);
        out.Append(buffer.data(), outAt);
        if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
        // An undecodable byte or unit (or a sequence cut off at the end) becomes one U+FFFD.
        out.AppendReplacement();
        if (errno == EINVAL) break;
        const std::size_t skipped = std::min(skip, inLeft);
        in += skipped;
        inLeft -= skipped;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // A stateful decoder may still owe characters at the end.
    char* outAt = buffer.data();
    std::size_t outLeft = buffer.size();
    iconv(cd, nullptr, nullptr, &outAt, &outLeft);
    out.Append(buffer.data(), outAt);
    iconv_close(cd);
    return true;
}

std::string RepairedUtf8(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdString();
}

}  // namespace

std::string CharsetOfContentType(std::string_view contentType) {
    return CharsetParameter(contentType);
}

std::string CharsetOfMetaTags(std::string_view body) {
    body = body.substr(0, kMetaScanLimit);
    for (std::size_t at = body.find('<'); at != std::string_view::npos;
         at = body.find('<', at + 1)) {
        const std::string_view rest = body.substr(at);
        if (rest.substr(0, 4) == "<!--") {
            at = body.find("-->", at + 4);
            if (at == std::string_view::npos) break;
            continue;
        }
        // The head ends here for this scan of the bytes, before they are decoded: not the
        // page step's cut (BodyStart), which counts a "<body" inside a comment too.
        if (StartsWithIgnoringCase(rest, "<body")) break;
        if (!StartsWithIgnoringCase(rest, "<meta") || rest.size() < 6 ||
            !(IsSpace(rest[5]) || rest[5] == '/'))
            continue;
        const std::string tag = AsciiLowered(rest.substr(0, rest.find('>')));
        std::string charset;
        bool contentType = false;
        std::string content;
        // Attributes: a name, and maybe "=" and a quoted or bare value.
        for (std::size_t i = 5; i < tag.size();) {
            while (i < tag.size() && (IsSpace(tag[i]) || tag[i] == '/')) ++i;
            std::size_t nameEnd = i;
            while (nameEnd < tag.size() && !IsSpace(tag[nameEnd]) && tag[nameEnd] != '=' &&
                   tag[nameEnd] != '/')
                ++nameEnd;
            const std::string name = tag.substr(i, nameEnd - i);
            i = nameEnd;
            while (i < tag.size() && IsSpace(tag[i])) ++i;
            std::string value;
            if (i < tag.size() && tag[i] == '=') {
                ++i;
                while (i < tag.size() && IsSpace(tag[i])) ++i;
                const char quote =
                    i < tag.size() && (tag[i] == '"' || tag[i] == '\'') ? tag[i++] : 0;
                std::size_t end = i;
                while (end < tag.size() && (quote ? tag[end] != quote : !IsSpace(tag[end]))) ++end;
                value = tag.substr(i, end - i);
                i = end + (quote ? 1 : 0);
            }
            if (name.empty()) break;
            if (name == "charset") charset = value;
            if (name == "http-equiv") contentType = value == "content-type";
            if (name == "content") content = value;
        }
        if (charset.empty() && contentType) charset = CharsetParameter(content);
        if (!charset.empty()) return charset;
    }
    return {};
}

bool IsValidUtf8(std::string_view bytes) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // Most of a page is ASCII: 32 bytes at a time while none has its high bit set, then on
        // to the first that has.
        while (end - p >= 32) {
            std::uint64_t words[4];
            std::memcpy(words, p, 32);
            if (((words[0] | words[1] | words[2] | words[3]) & kHighBits) != 0) break;
            p += 32;
        }
        if (p == end) break;  // a length that is a multiple of 32: nothing is left to read
        if (end - p >= 8) {
            std::uint64_t eight;
            std::memcpy(&eight, p, 8);
            const std::uint64_t high = eight & kHighBits;
            if (high == 0) {
                p += 8;
                continue;
            }
            if constexpr (std::endian::native == std::endian::little) {
                p += std::countr_zero(high) / 8;
            } else {
                while (*p < 0x80) ++p;
            }
        } else if (*p < 0x80) {
            ++p;
            continue;
        }
        int length;
        unsigned min;
        unsigned code;
        if ((*p & 0xE0) == 0xC0)
            length = 2, min = 0x80, code = *p & 0x1F;
        else if ((*p & 0xF0) == 0xE0)
            length = 3, min = 0x800, code = *p & 0x0F;
        else if ((*p & 0xF8) == 0xF0)
            length = 4, min = 0x10000, code = *p & 0x07;
        else
            return false;
        if (end - p < length) return false;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        p += length;
    }
    return true;
}

namespace {

// The text of a body that starts with a byte-order mark, which wins over every label.
std::optional<std::string_view> DecodeByByteOrderMark(std::string_view body, std::string& decoded,
                                                      std::string& used) {
    if (body.substr(0, 3) == "\xEF\xBB\xBF") {
        used = "UTF-8";
        body.remove_prefix(3);
        if (IsValidUtf8(body)) return body;
        decoded = RepairedUtf8(body);
        return decoded;
    }
    if (body.substr(0, 2) == "\xFF\xFE" || body.substr(0, 2) == "\xFE\xFF") {
        used = body[0] == '\xFF' ? "UTF-16LE" : "UTF-16BE";
        Convert(body.substr(2), used, Utf8Out{decoded});
        return decoded;
    }
    return std::nullopt;
}

}  // namespace

std::string_view DecodeBodyInPlace(std::string_view body, std::string_view contentType,
                                   std::string& decoded, std::string* charset) {
    std::string ignored;
    std::string& used = charset != nullptr ? *charset : ignored;
    decoded.clear();
    // 1. A byte-order mark.
    if (const auto marked = DecodeByByteOrderMark(body, decoded, used)) return *marked;
    // Whether the body is valid UTF-8, found out once at most.
    std::optional<bool> valid;
    const auto isValid = [&] {
        if (!valid) valid = IsValidUtf8(body);
        return *valid;
    };
    std::string_view text;
    const auto decodeAs = [&](std::string_view encoding) {
        if (encoding.empty()) return false;
        if (encoding == "replacement") {
            // Labels of encodings that browsers refuse to decode: the page reads as one U+FFFD.
            used = "replacement";
            text = body.empty() ? std::string_view() : std::string_view(kReplacement);
            return true;
        }
        if (encoding == "x-user-defined") {
            used = "x-user-defined";
            decoded = UserDefined(body);
            text = decoded;
            return true;
        }
        used = std::string(IconvNameOf(encoding));
        if (used != "UTF-8") {
            if (!Convert(body, used, Utf8Out{decoded})) return false;
            text = decoded;
            return true;
        }
        if (!isValid()) decoded = RepairedUtf8(body);
        text = *valid ? body : std::string_view(decoded);
        return true;
    };
    // 2. The header's label, then the meta tag's, each through the standard's label table; an
    // unknown label counts as none. A meta tag cannot mean UTF-16, since it was read as ASCII,
    // nor x-user-defined.
    if (decodeAs(EncodingOfLabel(CharsetOfContentType(contentType)))) return text;
    std::string_view declared = EncodingOfLabel(CharsetOfMetaTags(body));
    if (declared == "UTF-16BE" || declared == "UTF-16LE") declared = "UTF-8";
    if (declared == "x-user-defined") declared = "windows-1252";
    if (decodeAs(declared)) return text;
    // 3. UTF-8 when it is that, else windows-1252.
    decodeAs(isValid() ? "UTF-8" : "windows-1252");
    return text;
}

QString DecodeBodyToText(std::string_view body, const std::string& charset) {
    if (charset == "replacement")
        return body.empty() ? QString() : QString(QChar(QChar::ReplacementCharacter));
    if (charset == "x-user-defined") {
        QString text(static_cast<qsizetype>(body.size()), Qt::Uninitialized);
        for (std::size_t i = 0; i < body.size(); ++i)
            text[static_cast<qsizetype>(i)] =
                QChar(UserDefinedCharacter(static_cast<unsigned char>(body[i])));
        return text;
    }
    if (charset == "UTF-8") {
        if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
        return FromUtf8(body);
    }
    // A byte-order mark is the decoder's sign, not text.
    if ((charset == "UTF-16LE" && body.starts_with("\xFF\xFE")) ||
        (charset == "UTF-16BE" && body.starts_with("\xFE\xFF")))
        body.remove_prefix(2);
    QString text;
    Convert(body, charset, Utf16Out{text});
    return text;
}

}  // namespace tarnwick
