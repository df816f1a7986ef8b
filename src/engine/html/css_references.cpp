#include "engine/html/css_references.h"

#include <optional>
#include <utility>

#include "engine/html/html_char_refs.h"
#include "engine/url/ascii_text.h"

namespace tarnwick {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";

// The input's CR LF, CR and FF are each one newline to the tokenizer.
bool IsNewline(char c) { return c == '\n' || c == '\r' || c == '\f'; }
bool IsWhitespace(char c) { return c == ' ' || c == '\t' || IsNewline(c); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (AsciiLower(c) >= 'a' && AsciiLower(c) <= 'f'); }
// NUL is read as U+FFFD, which is not ASCII.
bool IsNameStart(char c) {
    return (AsciiLower(c) >= 'a' && AsciiLower(c) <= 'z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80 || c == '\0';
}
bool IsName(char c) { return IsNameStart(c) || IsDigit(c) || c == '-'; }
// What makes an unquoted url() a bad one: a quote, "(" or a control other than whitespace.
bool BreaksUrl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return c == '"' || c == '\'' || c == '(' || (u >= 0x01 && u <= 0x08) || u == 0x0B ||
           (u >= 0x0E && u <= 0x1F) || u == 0x7F;
}

unsigned HexValue(char c) {
    return IsDigit(c) ? static_cast<unsigned>(c - '0')
                      : static_cast<unsigned>(AsciiLower(c) - 'a' + 10);
}

void AppendCharacter(std::string& out, char c) {
    if (c == '\0')
        out += kReplacement;
    else
        out += c;
}

// The tokens that matter for references are read whole (strings, names, url tokens, comments)
// so that nothing inside them is taken for one; the rest is read a byte at a time. Blocks are
// kept only as the stack of their closing characters, to know where a prelude ends.
class CssReader {
public:
    explicit CssReader(std::string_view css) : in_(css) {}

    std::vector<CssReference> Read() {
        while (at_ < in_.size()) {
            const char c = in_[at_];
            if (IsWhitespace(c)) {
                ++at_;
            } else if (in_.substr(at_, 2) == "/*") {
                const std::size_t end = in_.find("*/", at_ + 2);
                at_ = end == std::string_view::npos ? in_.size() : end + 2;
            } else {
                ReadToken(std::exchange(importPending_, false) ? CssReferenceKind::Import
                                                               : CssReferenceKind::Url);
            }
        }
        return std::move(found_);
    }

private:
    // `kind`: what a string or URL here would be, an @import's right after its keyword.
    void ReadToken(CssReferenceKind kind) {
        const char c = in_[at_];
        if (c == '"' || c == '\'') {
            text_.clear();
            if (ReadString(text_) && kind == CssReferenceKind::Import) Add(text_, kind);
        } else if (c == '@') {
            ++at_;
            if (StartsIdent(at_)) AtKeyword();
        } else if (c == '#') {
            ++at_;
            if (at_ < in_.size() && (IsName(in_[at_]) || IsValidEscape(at_))) ReadName();
        } else if (IsName(c) || IsValidEscape(at_)) {
            Word(kind);
        } else if (in_.substr(at_, 4) == "<!--") {
            at_ += 4;
        } else {
            Punctuation(c);
            ++at_;
        }
    }

    // An identifier, a number or a function's name; "url(" opens a URL.
    void Word(CssReferenceKind kind) {
        ReadName();
        if (at_ >= in_.size() || in_[at_] != '(' || !EqualsIgnoringCase(name_, "url")) return;
        ++at_;
        while (at_ < in_.size() && IsWhitespace(in_[at_])) ++at_;
        text_.clear();
        if (at_ < in_.size() && (in_[at_] == '"' || in_[at_] == '\'')) {
            Open(')');  // url("...") is a function that holds a string
            if (ReadString(text_)) Add(text_, kind);
        } else if (ReadUrl(text_)) {
            Add(text_, kind);
        }
    }

    void AtKeyword() {
        ReadName();
        if (EqualsIgnoringCase(name_, "import"))
            importPending_ = true;
        else if (EqualsIgnoringCase(name_, "namespace") && !namespaceDepth_)
            namespaceDepth_ = closers_.size();
    }

    void Punctuation(char c) {
        switch (c) {
            case '(':
                Open(')');
                break;
            case '[':
                Open(']');
                break;
            case '{':
                EndNamespaceAt(closers_.size());
                Open('}');
                break;
            case ';':
                EndNamespaceAt(closers_.size());
                break;
            case ')':
            case ']':
            case '}':
                // A closer that closes no open block is a stray, read past.
                if (!closers_.empty() && closers_.back() == c) {
                    closers_.pop_back();
                    if (namespaceDepth_ && closers_.size() < *namespaceDepth_)
                        namespaceDepth_.reset();
                }
                break;
            default:
                break;
        }
    }

    void Open(char closer) { closers_.push_back(closer); }

    // A ";" or "{" at the depth of the @namespace ends its prelude.
    void EndNamespaceAt(std::size_t depth) {
        if (namespaceDepth_ == depth) namespaceDepth_.reset();
    }

    bool IsValidEscape(std::size_t at) const {
        return at < in_.size() && in_[at] == '\\' &&
               !(at + 1 < in_.size() && IsNewline(in_[at + 1]));
    }

    bool StartsIdent(std::size_t at) const {
        if (at >= in_.size()) return false;
        const char c = in_[at];
        if (IsNameStart(c)) return true;
        if (c == '\\') return IsValidEscape(at);
        if (c != '-' || at + 1 >= in_.size()) return false;
        return IsNameStart(in_[at + 1]) || in_[at + 1] == '-' || IsValidEscape(at + 1);
    }

    // One whitespace character, CR LF as one.
    void SkipOneWhitespace() { at_ += in_.substr(at_, 2) == "\r\n" ? 2 : 1; }

    // After a backslash that is a valid escape: up to six hex digits and a blank, or the
    // character itself (its first byte: the rest follow as they are).
    void ReadEscape(std::string& out) {
        if (at_ >= in_.size()) {
            out += kReplacement;
            return;
        }
        if (!IsHexDigit(in_[at_])) {
            AppendCharacter(out, in_[at_++]);
            return;
        }
        char32_t code = 0;
        for (int digits = 0; digits < 6 && at_ < in_.size() && IsHexDigit(in_[at_]); ++digits)
            code = code * 16 + HexValue(in_[at_++]);
        if (at_ < in_.size() && IsWhitespace(in_[at_])) SkipOneWhitespace();
        const bool valid = code != 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        AppendUtf8(valid ? code : 0xFFFD, out);
    }

    // Name characters and escapes, decoded into name_.
    void ReadName() {
        name_.clear();
        while (at_ < in_.size()) {
            if (IsName(in_[at_])) {
                AppendCharacter(name_, in_[at_++]);
            } else if (IsValidEscape(at_)) {
                ++at_;
                ReadEscape(name_);
            } else {
                break;
            }
        }
    }

    // From its quote to the same quote or the end of the text; false for a bad string, which
    // a newline ends (the newline is left for what follows).
    bool ReadString(std::string& out) {
        const char quote = in_[at_++];
        while (at_ < in_.size()) {
            const char c = in_[at_];
            if (c == quote) {
                ++at_;
                return true;
            }
            if (IsNewline(c)) return false;
            ++at_;
            if (c != '\\') {
                AppendCharacter(out, c);
            } else if (at_ < in_.size() && IsNewline(in_[at_])) {
                SkipOneWhitespace();  // an escaped newline continues the string
            } else if (at_ < in_.size()) {
                ReadEscape(out);
            }
        }
        return true;
    }

    // An unquoted URL after its leading blanks, up to ")" or the end of the text; false for a
    // bad one, whose rest up to ")" is read past.
    bool ReadUrl(std::string& out) {
        for (;;) {
            if (at_ >= in_.size()) return true;
            const char c = in_[at_];
            if (c == ')') {
                ++at_;
                return true;
            }
            if (IsWhitespace(c)) {
                while (at_ < in_.size() && IsWhitespace(in_[at_])) ++at_;
                if (at_ >= in_.size()) return true;
                if (in_[at_] == ')') {
                    ++at_;
                    return true;
                }
                break;
            }
            if (BreaksUrl(c) || (c == '\\' && !IsValidEscape(at_))) break;
            ++at_;
            if (c == '\\')
                ReadEscape(out);
            else
                AppendCharacter(out, c);
        }
        while (at_ < in_.size() && in_[at_] != ')') {
            if (IsValidEscape(at_)) {
                ++at_;
                ReadEscape(skipped_);
                skipped_.clear();
            } else {
                ++at_;
            }
        }
        if (at_ < in_.size()) ++at_;
        return false;
    }

    void Add(std::string_view url, CssReferenceKind kind) {
        if (namespaceDepth_) return;
        while (!url.empty() && IsWhitespace(url.front())) url.remove_prefix(1);
        while (!url.empty() && IsWhitespace(url.back())) url.remove_suffix(1);
        if (url.empty() || url.front() == '#' || StartsWithIgnoringCase(url, "data:")) return;
        found_.push_back({std::string(url), kind});
    }

    std::string_view in_;
    std::size_t at_ = 0;
    std::vector<CssReference> found_;
    std::string name_;     // the last name read
    std::string text_;     // the last string or URL read
    std::string skipped_;  // what a bad URL's escapes decode to
    std::vector<char> closers_;
    bool importPending_ = false;
    // While set, the stack's depth at an @namespace whose prelude is being read.
    std::optional<std::size_t> namespaceDepth_;
};

}  // namespace

std::vector<CssReference> ReadCssReferences(std::string_view css) { return CssReader(css).Read(); }

}  // namespace tarnwick
