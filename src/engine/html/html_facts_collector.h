#pragma once

// The facts of a page gathered from its elements as a reader reports them, start and end tags
// and text in document order, so that every HTML reader extracts the same facts the same way.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/html/html_facts.h"

namespace tarnwick {

struct HtmlAttribute {
    std::string_view name;   // lower-cased
    std::string_view value;  // references decoded
};

class HtmlFactsCollector {
public:
    // `name` lower-cased. `inForeign`: an element of svg or math content, whose title is no
    // page title. A reader that reports no end of a self-closing foreign element says so.
    void Start(std::string_view name, std::span<const HtmlAttribute> attributes,
               bool inForeign = false, bool selfClosing = false);
    void End(std::string_view name);
    // Text in document order, references decoded but in the raw text of script and style.
    void Text(std::string_view text);
    bool InAnchor() const { return openAnchor_.has_value(); }
    // Whether text matters now (words outside raw text; the title, an anchor or a style
    // element), for a reader that can skip it.
    bool WantsText() const {
        return audit_.rawText.empty() || inTitle_ || inStyle_ || openAnchor_.has_value();
    }
    // The facts so far: a title, anchor or style element that the page never closed ends
    // with it.
    HtmlFacts Finish();

private:
    void StartStyleAndId(std::span<const HtmlAttribute> attributes);
    void StartAnchor(std::string_view name, std::span<const HtmlAttribute> attributes,
                     bool inForeign, bool selfClosing);
    void StartBase(std::span<const HtmlAttribute> attributes);
    void StartImage(std::span<const HtmlAttribute> attributes);
    void StartEmbedded(std::string_view name, std::span<const HtmlAttribute> attributes);
    void StartMeta(std::span<const HtmlAttribute> attributes);
    void StartLink(std::span<const HtmlAttribute> attributes);
    void AddLink(std::string_view url);
    void AddResource(std::string_view url, std::string_view text = {},
                     ResourceKind kind = ResourceKind::Other);
    void AddSrcset(std::span<const HtmlAttribute> attributes, std::string_view text = {});
    void EndAnchor();
    void StartAudited(std::string_view name, std::span<const HtmlAttribute> attributes,
                      bool inForeign);
    void EndAudited(std::string_view name);
    void AddAnchor(std::string_view anchor);
    void CountWords(std::string_view text);
    enum class StyleOf { Element, Attribute };
    void AddStyleReferences(std::string_view css, StyleOf of);

    // The facts of which the page's first counts.
    struct Seen {
        bool title = false;
        bool base = false;
        bool canonical = false;
        bool refresh = false;
        bool lang = false;
    };
    // Where the audit's words and first h1 are read.
    struct AuditState {
        std::string_view
            rawText;  // the open raw-text element (a constant), whose text has no words
        bool inWord = false;
        bool inFirstH1 = false;
        CollapsedText firstH1;
    };

    HtmlFacts facts_;
    Seen seen_;
    AuditState audit_;
    bool inTitle_ = false;
    CollapsedText title_;
    std::optional<std::size_t> openAnchor_;  // index in links of the anchor whose text is read
    CollapsedText anchorText_;
    bool inStyle_ = false;
    std::string style_;  // the open style element's text so far
};

}  // namespace tarnwick
