#include "engine/html/html_reader.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/html/html_facts_collector.h"
#include "engine/html/html_tokenizer.h"
#include "engine/url/ascii_text.h"

namespace tarnwick {

namespace {

template <std::size_t N>
bool IsOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The start tags that end svg or math content, as browsers parse it.
constexpr std::array<std::string_view, 44> kBreakoutTags = {
    "b",      "big",  "blockquote", "body",  "br",   "center", "code",    "dd",   "div",
    "dl",     "dt",   "em",         "embed", "h1",   "h2",     "h3",      "h4",   "h5",
    "h6",     "head", "hr",         "i",     "img",  "li",     "listing", "menu", "meta",
    "nobr",   "ol",   "p",          "pre",   "ruby", "s",      "small",   "span", "strong",
    "strike", "sub",  "sup",        "table", "tt",   "u",      "ul",      "var"};

// Elements whose children are HTML again inside svg and math content.
constexpr std::array<std::string_view, 3> kSvgIntegrationPoints = {"foreignobject", "desc",
                                                                   "title"};
constexpr std::array<std::string_view, 5> kMathIntegrationPoints = {"mi", "mo", "mn", "ms",
                                                                    "mtext"};

constexpr std::array<std::string_view, 5> kRawtextElements = {"style", "xmp", "iframe", "noembed",
                                                              "noframes"};

class FactsTokenHandler final : public HtmlTokenHandler {
public:
    explicit FactsTokenHandler(std::string_view utf8) : tokenizer_(utf8, *this) {
        tokenizer_.WantText(collector_.WantsText());
    }

    HtmlFacts Read() {
        tokenizer_.Run();
        return collector_.Finish();
    }

    void OnStartTag(const HtmlStartTag& tag) override {
        if (InForeign() && BreaksOut(tag)) PopToHtml();
        if (InForeign()) {
            StartForeign(tag);
        } else {
            collector_.Start(tag.name, tag.attributes);
            if (tag.name == "svg" || tag.name == "math") {
                if (!tag.selfClosing) Push({tag.name == "svg" ? kSvg : kMath, tag.name});
            } else {
                tokenizer_.SwitchTo(TextStateAfter(tag.name));
            }
        }
        Update();
    }

    void OnEndTag(std::string_view name) override {
        // Any open element of that name ends, with those opened after it. In svg and math, an
        // end tag of none of them is an HTML element's (an anchor or a div around an svg left
        // open), which ends them all; "</p>" and "</br>" always do.
        std::size_t i = open_.size();
        while (i > 0 && open_[i - 1].name != name) --i;
        if (i > 0 && !(InForeign() && (name == "p" || name == "br")))
            open_.resize(i - 1);
        else if (InForeign() &&
                 ((name == "a" && collector_.InAnchor()) || IsOneOf(name, kBreakoutTags)))
            PopToHtml();
        collector_.End(name);
        Update();
    }

    void OnText(std::string_view text) override {
        // NUL in data is dropped by the tree builder, and made U+FFFD in svg and math.
        if (text.find('\0') == std::string_view::npos) return collector_.Text(text);
        std::string kept;
        for (char c : text)
            if (c != '\0')
                kept += c;
            else if (InForeign())
                kept += "\xEF\xBF\xBD";
        collector_.Text(kept);
    }

private:
    enum Kind : char { kSvg, kMath, kIntegration };
    struct Open {
        Kind kind;
        std::string_view name;  // a constant: an integration point's name, svg, math, a...
    };
    // Foreign elements nested deeper than this are read as if not opened.
    static constexpr std::size_t kMaxOpen = 64;

    bool InForeign() const { return !open_.empty() && open_.back().kind != kIntegration; }

    void Push(Open open) {
        if (open_.size() < kMaxOpen) open_.push_back(open);
    }

    static bool BreaksOut(const HtmlStartTag& tag) {
        if (IsOneOf(tag.name, kBreakoutTags)) return true;
        if (tag.name != "font") return false;
        return std::any_of(tag.attributes.begin(), tag.attributes.end(), [](const auto& a) {
            return a.name == "color" || a.name == "face" || a.name == "size";
        });
    }

    void PopToHtml() {
        while (InForeign()) open_.pop_back();
    }

    // In svg and math, tags switch no text state, "/>" closes, and CDATA sections are text.
    void StartForeign(const HtmlStartTag& tag) {
        collector_.Start(tag.name, tag.attributes, true, tag.selfClosing);
        if (tag.selfClosing) return;
        // An element is of its parent's kind: an svg inside math is MathML, but for the svg of
        // an annotation-xml.
        const Open parent = open_.back();
        const auto& points = parent.kind == kSvg
                                 ? std::span<const std::string_view>(kSvgIntegrationPoints)
                                 : std::span<const std::string_view>(kMathIntegrationPoints);
        auto point = std::find(points.begin(), points.end(), tag.name);
        if (point != points.end()) {
            Push({kIntegration, *point});
        } else if (tag.name == "annotation-xml" && parent.kind == kMath) {
            const bool html = std::any_of(
                tag.attributes.begin(), tag.attributes.end(), [](const HtmlAttribute& a) {
                    return a.name == "encoding" &&
                           (EqualsIgnoringCase(a.value, "text/html") ||
                            EqualsIgnoringCase(a.value, "application/xhtml+xml"));
                });
            Push({html ? kIntegration : kMath, "annotation-xml"});
        } else if (tag.name == "svg") {
            Push({parent.name == "annotation-xml" ? kSvg : parent.kind, "svg"});
        } else if (tag.name == "math") {
            Push({parent.kind, "math"});
        } else if (tag.name == "a") {
            Push({parent.kind, "a"});  // so that its end is not taken for an HTML anchor's
        }
    }

    static HtmlTextState TextStateAfter(std::string_view name) {
        if (name == "title" || name == "textarea") return HtmlTextState::kRcdata;
        if (name == "script") return HtmlTextState::kScriptData;
        if (name == "plaintext") return HtmlTextState::kPlaintext;
        if (IsOneOf(name, kRawtextElements)) return HtmlTextState::kRawtext;
        return HtmlTextState::kData;
    }

    void Update() {
        tokenizer_.AllowCdata(InForeign());
        tokenizer_.WantText(collector_.WantsText());
    }

    HtmlTokenizer tokenizer_;
    HtmlFactsCollector collector_;
    std::vector<Open> open_;  // the open svg and math roots and their HTML integration points
};

}  // namespace

HtmlFacts ReadHtmlFacts(std::string_view utf8) { return FactsTokenHandler(utf8).Read(); }

}  // namespace tarnwick
