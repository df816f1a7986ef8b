#include "engine/html/html_tokenizer.h"

#include <algorithm>
#include <array>

#include "engine/html/text_scan.h"
#include "engine/url/ascii_text.h"

namespace tarnwick {

namespace {

// What a byte is to the names of tags and attributes, looked up once for each of their bytes.
enum ByteKind : unsigned char {
    kSpace = 1,              // CR too, as the input stream's CR LF and CR are LF to the tokenizer
    kEndsName = 2,           // spacing, "/" or ">"
    kEndsAttributeName = 4,  // what ends a name, or "="
    kNotPlain = 8,           // an upper-case letter or NUL: a name that holds one is rewritten
};

constexpr std::array<unsigned char, 256> kByteKinds = [] {
    std::array<unsigned char, 256> kinds{};
    for (const char c : {' ', '\n', '\t', '\f', '\r'})
        kinds[static_cast<unsigned char>(c)] = kSpace | kEndsName | kEndsAttributeName;
    kinds['/'] = kinds['>'] = kEndsName | kEndsAttributeName;
    kinds['='] = kEndsAttributeName;
    for (char c = 'A'; c <= 'Z'; ++c) kinds[static_cast<unsigned char>(c)] = kNotPlain;
    kinds[0] = kNotPlain;
    return kinds;
}();

unsigned KindOf(char c) { return kByteKinds[static_cast<unsigned char>(c)]; }
bool IsSpace(char c) { return (KindOf(c) & kSpace) != 0; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool EndsName(char c) { return (KindOf(c) & kEndsName) != 0; }

// From `at` on to the first byte of the kind `ends`; whether every byte passed stays as it is.
bool SkipName(std::string_view in, std::size_t& at, unsigned ends) {
    unsigned seen = 0;
    for (; at < in.size(); ++at) {
        const unsigned kind = KindOf(in[at]);
        if ((kind & ends) != 0) break;
        seen |= kind;
    }
    return (seen & kNotPlain) == 0;
}

// How each kind of text is decoded: references in attribute values, data and RCDATA; NUL kept
// in data and CDATA only.
constexpr HtmlDecoding kAttributeValue{true, RefContext::kAttribute, NulIs::kReplaced};
constexpr HtmlDecoding kRawText{false, RefContext::kText, NulIs::kReplaced};

constexpr HtmlDecoding TextDecoding(HtmlTextState state) {
    switch (state) {
        case HtmlTextState::kData:
            return {true, RefContext::kText, NulIs::kKept};
        case HtmlTextState::kRcdata:
            return {true, RefContext::kText, NulIs::kReplaced};
        case HtmlTextState::kCdataSection:
            return {false, RefContext::kText, NulIs::kKept};
        default:
            return kRawText;
    }
}

}  // namespace

HtmlTokenizer::HtmlTokenizer(std::string_view input, HtmlTokenHandler& handler)
    : in_(input), handler_(handler) {}

void HtmlTokenizer::Run() {
    while (at_ < in_.size()) {
        switch (state_) {
            case HtmlTextState::kData:
                ReadData();
                break;
            case HtmlTextState::kRcdata:
            case HtmlTextState::kRawtext:
                ReadTextUpToEndTag();
                break;
            case HtmlTextState::kScriptData:
                ReadScriptData();
                break;
            case HtmlTextState::kCdataSection:
                ReadCdataSection();
                break;
            case HtmlTextState::kPlaintext:
                EmitText(at_, in_.size(), state_);
                at_ = in_.size();
                break;
        }
    }
}

// Text up to the next "<", then what that "<" opens.
void HtmlTokenizer::ReadData() {
    bool needsDecoding = true;
    const std::size_t lt = FindNotingDecoding(in_, at_, '<', needsDecoding);
    if (lt == std::string_view::npos) {
        EmitText(at_, in_.size(), HtmlTextState::kData, needsDecoding);
        at_ = in_.size();
        return;
    }
    EmitText(at_, lt, HtmlTextState::kData, needsDecoding);
    at_ = lt + 1;
    if (at_ >= in_.size()) {
        EmitText(lt, in_.size(), HtmlTextState::kData);
        return;
    }
    const char c = in_[at_];
    if (IsAlpha(c)) {
        ReadTag(false);
    } else if (c == '!') {
        ++at_;
        ReadMarkupDeclaration();
    } else if (c == '/') {
        ++at_;
        ReadEndTagOpen();
    } else if (c == '?') {
        ReadBogusComment(at_);
    } else {
        EmitText(lt, at_, HtmlTextState::kData);  // a "<" that opens nothing is text
    }
}

// RCDATA and raw text end only at the end tag of the element that opened them.
void HtmlTokenizer::ReadTextUpToEndTag() {
    for (std::size_t from = at_;;) {
        const std::size_t lt = in_.find("</", from);
        if (lt == std::string_view::npos) {
            EmitText(at_, in_.size(), state_);
            at_ = in_.size();
            return;
        }
        if (IsAppropriateEndTag(lt)) {
            EmitText(at_, lt, state_);
            at_ = lt + 2;
            ReadTag(true);
            return;
        }
        from = lt + 1;
    }
}

bool HtmlTokenizer::IsAppropriateEndTag(std::size_t lt) const {
    const std::size_t name = lt + 2;
    const std::size_t after = name + lastStartTag_.size();
    return !lastStartTag_.empty() && after < in_.size() &&
           EqualsIgnoringCase(in_.substr(name, lastStartTag_.size()), lastStartTag_) &&
           EndsName(in_[after]);
}

// Script data with its escapes: within "<!--" a "<script>" opens a part where "</script>"
// does not end the script, as old pages wrote scripts that write scripts.
void HtmlTokenizer::ReadScriptData() {
    enum class Part { kPlain, kEscaped, kDoubleEscaped };
    auto isScriptTag = [this](std::size_t name) {
        return name + 6 < in_.size() && EqualsIgnoringCase(in_.substr(name, 6), "script") &&
               EndsName(in_[name + 6]);
    };
    Part part = Part::kPlain;
    int dashes = 0;
    for (std::size_t at = at_; at < in_.size();) {
        const char c = in_[at];
        if (part != Part::kPlain) {
            if (c == '-') {
                ++dashes;
                ++at;
                continue;
            }
            if (c == '>' && dashes >= 2) part = Part::kPlain;
            dashes = 0;
        }
        if (c != '<') {
            ++at;
            continue;
        }
        const bool endTag = at + 1 < in_.size() && in_[at + 1] == '/';
        if (part != Part::kDoubleEscaped && endTag && IsAppropriateEndTag(at)) {
            EmitText(at_, at, state_);
            at_ = at + 2;
            ReadTag(true);
            return;
        }
        if (part == Part::kPlain && in_.substr(at, 4) == "<!--") {
            part = Part::kEscaped;
            dashes = 2;
            at += 4;
        } else if (part == Part::kEscaped && !endTag && isScriptTag(at + 1)) {
            part = Part::kDoubleEscaped;
            at += 7;
        } else if (part == Part::kDoubleEscaped && endTag && isScriptTag(at + 2)) {
            part = Part::kEscaped;
            at += 8;
        } else {
            ++at;
        }
    }
    EmitText(at_, in_.size(), state_);
    at_ = in_.size();
}

void HtmlTokenizer::ReadCdataSection() {
    const std::size_t end = in_.find("]]>", at_);
    const std::size_t textEnd = end == std::string_view::npos ? in_.size() : end;
    EmitText(at_, textEnd, HtmlTextState::kCdataSection);
    at_ = end == std::string_view::npos ? in_.size() : end + 3;
    state_ = HtmlTextState::kData;
}

// After "<!": a comment, a DOCTYPE, a CDATA section or a bogus comment.
void HtmlTokenizer::ReadMarkupDeclaration() {
    const std::string_view rest = in_.substr(at_);
    if (rest.starts_with("--")) {
        at_ += 2;
        ReadComment();
    } else if (StartsWithIgnoringCase(rest, "doctype")) {
        // Every DOCTYPE state ends at the first ">", quoted identifiers included.
        const std::size_t gt = in_.find('>', at_);
        at_ = gt == std::string_view::npos ? in_.size() : gt + 1;
        handler_.OnDoctype();
    } else if (cdataAllowed_ && rest.starts_with("[CDATA[")) {
        at_ += 7;
        ReadCdataSection();
    } else {
        ReadBogusComment(at_);
    }
}

// After "<!--": up to "-->" or "--!>" (any dashes before them are the comment's); "<!-->" and
// "<!--->" are empty comments, and an unclosed comment ends with the page.
void HtmlTokenizer::ReadComment() {
    const std::size_t start = at_;
    const std::string_view rest = in_.substr(start);
    if (rest.starts_with(">") || rest.starts_with("->")) {
        at_ += rest[0] == '>' ? 1 : 2;
        EmitComment(start, start);
        return;
    }
    for (std::size_t from = start;;) {
        const std::size_t dashes = in_.find("--", from);
        if (dashes == std::string_view::npos) break;
        std::size_t after = dashes + 2;
        while (after < in_.size() && in_[after] == '-') ++after;
        if (after < in_.size() && in_[after] == '>') {
            at_ = after + 1;
            EmitComment(start, after - 2);
            return;
        }
        if (in_.substr(after, 2) == "!>") {
            at_ = after + 2;
            EmitComment(start, after - 2);
            return;
        }
        from = after;
    }
    // The page ends inside the comment: a "-", "--" or "--!" at its end closes nothing.
    std::size_t end = in_.size();
    if (in_.substr(start).ends_with("--!")) {
        end -= 3;
    } else {
        std::size_t dashes = 0;
        while (end - dashes > start && in_[end - dashes - 1] == '-') ++dashes;
        end -= dashes >= 2 ? 2 : dashes;
    }
    at_ = in_.size();
    EmitComment(start, end);
}

void HtmlTokenizer::ReadBogusComment(std::size_t start) {
    const std::size_t gt = in_.find('>', start);
    const std::size_t end = gt == std::string_view::npos ? in_.size() : gt;
    at_ = gt == std::string_view::npos ? in_.size() : gt + 1;
    EmitComment(start, end);
}

// After "</": an end tag, nothing for "</>", text at the page's end, else a bogus comment.
void HtmlTokenizer::ReadEndTagOpen() {
    if (at_ >= in_.size()) {
        EmitText(at_ - 2, in_.size(), HtmlTextState::kData);
    } else if (IsAlpha(in_[at_])) {
        ReadTag(true);
    } else if (in_[at_] == '>') {
        ++at_;
    } else {
        ReadBogusComment(at_);
    }
}

// From a tag's name to its ">"; a tag that the page ends inside is dropped.
void HtmlTokenizer::ReadTag(bool endTag) {
    const std::size_t start = at_;
    const bool plain = SkipName(in_, at_, kEndsName);
    const std::string_view name = LowerName(start, at_, plain);
    attributes_.clear();
    bool selfClosing = false;
    const bool complete = ReadAttributes(selfClosing);
    state_ = HtmlTextState::kData;
    if (!complete) {
        at_ = in_.size();
    } else if (endTag) {
        handler_.OnEndTag(name);
    } else {
        lastStartTag_ = name;
        handler_.OnStartTag({name, attributes_, selfClosing});
    }
    scratch_.Rewind();
}

// The attributes up to the tag's ">"; false when the page ends first.
bool HtmlTokenizer::ReadAttributes(bool& selfClosing) {
    for (;;) {
        while (at_ < in_.size() && IsSpace(in_[at_])) ++at_;
        if (at_ >= in_.size()) return false;
        if (in_[at_] == '>') {
            ++at_;
            return true;
        }
        if (in_[at_] == '/') {
            if (++at_ >= in_.size()) return false;
            if (in_[at_] == '>') {
                ++at_;
                selfClosing = true;
                return true;
            }
            continue;
        }
        // A name may start with "=", and holds quotes and "<" as written.
        const std::size_t nameStart = at_;
        const bool plainFirst = (KindOf(in_[at_++]) & kNotPlain) == 0;
        const bool plain = SkipName(in_, at_, kEndsAttributeName) && plainFirst;
        const std::size_t nameEnd = at_;
        while (at_ < in_.size() && IsSpace(in_[at_])) ++at_;
        std::string_view value;
        if (at_ < in_.size() && in_[at_] == '=') {
            ++at_;
            while (at_ < in_.size() && IsSpace(in_[at_])) ++at_;
            if (!ReadAttributeValue(value)) return false;
        }
        if (attributes_.size() < kMaxAttributes)
            attributes_.push_back({LowerName(nameStart, nameEnd, plain), value});
    }
}

// A quoted or unquoted value, references decoded; false when the page ends inside it.
bool HtmlTokenizer::ReadAttributeValue(std::string_view& value) {
    if (at_ >= in_.size()) return false;
    std::size_t start = at_;
    std::size_t end;
    bool needsDecoding = true;
    const char quote = in_[at_];
    if (quote == '"' || quote == '\'') {
        start = at_ + 1;
        end = FindNotingDecoding(in_, start, quote, needsDecoding);
        if (end == std::string_view::npos) return false;
        at_ = end + 1;
    } else {
        // ">" here is a value left out.
        while (at_ < in_.size() && !IsSpace(in_[at_]) && in_[at_] != '>') ++at_;
        if (at_ >= in_.size()) return false;
        end = at_;
    }
    const std::string_view raw = in_.substr(start, end - start);
    value = needsDecoding ? scratch_.Decode(raw, kAttributeValue) : raw;
    return true;
}

// Names lower-cased and NUL made U+FFFD; most are `plain` already, and stay views of the page.
std::string_view HtmlTokenizer::LowerName(std::size_t start, std::size_t end, bool plain) {
    const std::string_view raw = in_.substr(start, end - start);
    if (plain) return raw;
    std::string& scratch = scratch_.For(raw.size() * 3);
    const std::size_t from = scratch.size();
    for (char c : raw)
        if (c == '\0')
            scratch += "\xEF\xBF\xBD";
        else
            scratch += AsciiLower(c);
    return std::string_view(scratch).substr(from);
}

void HtmlTokenizer::EmitText(std::size_t start, std::size_t end, HtmlTextState kind,
                             bool needsDecoding) {
    if (!textWanted_ || start >= end) return;
    const std::string_view raw = in_.substr(start, end - start);
    handler_.OnText(needsDecoding ? scratch_.Decode(raw, TextDecoding(kind)) : raw);
    scratch_.Rewind();
}

void HtmlTokenizer::EmitComment(std::size_t start, std::size_t end) {
    handler_.OnComment(scratch_.Decoded(in_.substr(start, end - start), kRawText));
    scratch_.Rewind();
}

}  // namespace tarnwick
