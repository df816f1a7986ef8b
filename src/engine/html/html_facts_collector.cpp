#include "engine/html/html_facts_collector.h"

#include <algorithm>
#include <array>

#include "engine/html/css_references.h"
#include "engine/html/html_values.h"
#include "engine/html/text_scan.h"
#include "engine/url/ascii_text.h"

namespace tarnwick {

namespace {

// The value of attribute `name`, "" for one written without a value; nullopt when absent. The
// first of repeated attributes counts, as in browsers.
std::optional<std::string_view> Attribute(std::span<const HtmlAttribute> attributes,
                                          std::string_view name) {
    for (const HtmlAttribute& attribute : attributes)
        if (attribute.name == name) return attribute.value;
    return std::nullopt;
}

std::string_view AttributeOr(std::span<const HtmlAttribute> attributes, std::string_view name) {
    return Attribute(attributes, name).value_or(std::string_view());
}

// A page that has links or resources at all mostly has dozens: room for them at once, not by
// doubling.
template <typename T>
void ReserveFirst(std::vector<T>& list) {
    if (list.capacity() == 0) list.reserve(32);
}

bool IsSpacing(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// `name` with spacing collapsed is `lowered`, a single word, letter case ignored.
bool NameIs(std::string_view name, std::string_view lowered) {
    while (!name.empty() && IsSpacing(name.front())) name.remove_prefix(1);
    while (!name.empty() && IsSpacing(name.back())) name.remove_suffix(1);
    return EqualsIgnoringCase(name, lowered);
}

// The HTML elements whose text the tokenizer reads as raw text or RCDATA: none of it is words.
constexpr std::array<std::string_view, 9> kRawTextElements = {
    "title", "textarea", "script", "style", "xmp", "iframe", "noembed", "noframes", "plaintext"};

// The raw-text element of this name, as a constant; empty for any other. Every tag passes here:
// their first letters rule out most names before a comparison.
std::string_view RawTextElement(std::string_view name) {
    if (name.size() < 3 || std::string_view("tsxinp").find(name[0]) == std::string_view::npos)
        return {};
    for (const std::string_view raw : kRawTextElements)
        if (raw == name) return raw;
    return {};
}

// The elements of a line of text: any other tag ends a word, as a paragraph or a cell does.
constexpr std::array<std::string_view, 25> kPhrasingElements = {
    "a",    "abbr",   "b",   "bdi", "bdo",  "cite", "code", "data", "dfn",
    "em",   "font",   "i",   "kbd", "mark", "q",    "s",    "samp", "small",
    "span", "strong", "sub", "sup", "time", "u",    "var"};

bool EndsWord(std::string_view name) {
    return std::find(kPhrasingElements.begin(), kPhrasingElements.end(), name) ==
           kPhrasingElements.end();
}

bool IsHeading(std::string_view name) {
    return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
}

// What a resource found in CSS carries for its text: where on the page it was found.
constexpr std::string_view kStyleElementText = "<style>";
constexpr std::string_view kStyleAttributeText = "style attribute";

}  // namespace

void HtmlFactsCollector::Start(std::string_view name, std::span<const HtmlAttribute> attributes,
                               bool inForeign, bool selfClosing) {
    StartStyleAndId(attributes);
    StartAudited(name, attributes, inForeign);
    if (name == "a" || name == "area") {
        StartAnchor(name, attributes, inForeign, selfClosing);
    } else if (name == "frame" || name == "iframe") {
        if (auto src = Attribute(attributes, "src")) AddLink(*src);
    } else if (name == "style") {
        if (!inForeign) inStyle_ = true;  // an svg's own style element holds markup
    } else if (name == "title") {
        if (seen_.title || inForeign) return;
        seen_.title = inTitle_ = true;
    } else if (name == "base") {
        StartBase(attributes);
    } else if (name == "meta") {
        StartMeta(attributes);
    } else if (name == "link") {
        StartLink(attributes);
    } else if (name == "img") {
        StartImage(attributes);
    } else {
        StartEmbedded(name, attributes);
    }
}

// An element's style attribute comes before what the element itself names. Every tag passes
// here: a loop in place costs a page without style less than a call of Attribute.
void HtmlFactsCollector::StartStyleAndId(std::span<const HtmlAttribute> attributes) {
    bool styleSeen = false;
    bool idSeen = false;
    for (const HtmlAttribute& attribute : attributes) {
        if (!styleSeen && attribute.name == "style") {
            styleSeen = true;
            AddStyleReferences(attribute.value, StyleOf::Attribute);
        } else if (!idSeen && attribute.name == "id") {
            idSeen = true;
            AddAnchor(attribute.value);
        }
    }
}

void HtmlFactsCollector::StartAnchor(std::string_view name,
                                     std::span<const HtmlAttribute> attributes, bool inForeign,
                                     bool selfClosing) {
    if (name == "a" && openAnchor_) EndAnchor();  // an anchor never holds another
    if (name == "a" && !inForeign) AddAnchor(AttributeOr(attributes, "name"));
    auto href = Attribute(attributes, "href");
    if (!href) return;
    if (HasToken(AttributeOr(attributes, "rel"), "nofollow")) ++facts_.audit.nofollowLinks;
    AddLink(*href);
    if (name == "area")
        facts_.linkTexts.Set(facts_.linkTexts.size() - 1,
                             CollapseSpacing(AttributeOr(attributes, "alt")));
    else if (!selfClosing)
        openAnchor_ = facts_.links.size() - 1;
}

void HtmlFactsCollector::StartBase(std::span<const HtmlAttribute> attributes) {
    if (seen_.base) return;
    if (auto href = Attribute(attributes, "href")) {
        seen_.base = true;
        facts_.baseHref = *href;
    }
}

void HtmlFactsCollector::StartImage(std::span<const HtmlAttribute> attributes) {
    const auto altAttribute = Attribute(attributes, "alt");
    const std::string_view alt = altAttribute.value_or(std::string_view());
    if (!altAttribute)
        ++facts_.audit.imagesWithoutAlt;
    else if (std::all_of(alt.begin(), alt.end(), IsSpacing))
        ++facts_.audit.imagesWithEmptyAlt;
    if (auto src = Attribute(attributes, "src")) AddResource(*src, alt);
    AddSrcset(attributes, alt);
    if (openAnchor_ && !alt.empty()) {
        anchorText_.Append(" ");
        anchorText_.Append(alt);
    }
}

// The other elements that name a resource of the page.
void HtmlFactsCollector::StartEmbedded(std::string_view name,
                                       std::span<const HtmlAttribute> attributes) {
    if (name == "source") {
        if (auto src = Attribute(attributes, "src")) AddResource(*src);
        AddSrcset(attributes);
    } else if (name == "script" || name == "embed" || name == "track") {
        if (auto src = Attribute(attributes, "src")) AddResource(*src);
    } else if (name == "video" || name == "audio") {
        if (auto src = Attribute(attributes, "src")) AddResource(*src);
        if (auto poster = Attribute(attributes, "poster")) AddResource(*poster);
    } else if (name == "object") {
        if (auto data = Attribute(attributes, "data")) AddResource(*data);
    } else if (name == "input") {
        if (!NameIs(AttributeOr(attributes, "type"), "image")) return;
        if (auto src = Attribute(attributes, "src")) AddResource(*src);
    }
}

void HtmlFactsCollector::StartMeta(std::span<const HtmlAttribute> attributes) {
    const std::string_view metaName = AttributeOr(attributes, "name");
    std::string* field = NameIs(metaName, "keywords")      ? &facts_.keywords
                         : NameIs(metaName, "description") ? &facts_.description
                         : NameIs(metaName, "robots")      ? &facts_.robots
                                                           : nullptr;
    if (field != nullptr && field->empty())
        *field = CollapseSpacing(AttributeOr(attributes, "content"));
    if (!seen_.refresh && NameIs(AttributeOr(attributes, "http-equiv"), "refresh")) {
        if (auto content = Attribute(attributes, "content"))
            facts_.refreshUrl = RefreshUrlOf(*content, &seen_.refresh);
    }
}

void HtmlFactsCollector::StartLink(std::span<const HtmlAttribute> attributes) {
    const std::string_view rel = AttributeOr(attributes, "rel");
    auto href = Attribute(attributes, "href");
    if (!href) return;
    if (!seen_.canonical && HasToken(rel, "canonical")) {
        seen_.canonical = true;
        facts_.canonical = *href;
    }
    if (HasToken(rel, "alternate"))
        if (auto hreflang = Attribute(attributes, "hreflang"))
            facts_.audit.alternates.push_back({CollapseSpacing(*hreflang), std::string(*href)});
    if (HasToken(rel, "stylesheet"))
        AddResource(*href, {}, ResourceKind::Stylesheet);
    else if (HasToken(rel, "icon") || HasToken(rel, "preload") || HasToken(rel, "manifest"))
        AddResource(*href);
}

void HtmlFactsCollector::AddLink(std::string_view url) {
    // Room for the dozens of links of most pages that have any, with their texts.
    if (facts_.links.empty()) {
        facts_.links.reserve(32, 32 * 48);
        facts_.linkTexts.reserve(32, 32 * 32);
    }
    facts_.links.push_back(url);
    facts_.linkTexts.push_back({});
}

void HtmlFactsCollector::AddResource(std::string_view url, std::string_view text,
                                     ResourceKind kind) {
    ReserveFirst(facts_.resources);
    facts_.resources.push_back({std::string(url), CollapseSpacing(text), kind});
}

void HtmlFactsCollector::AddSrcset(std::span<const HtmlAttribute> attributes,
                                   std::string_view text) {
    if (auto srcset = Attribute(attributes, "srcset"))
        for (std::string& url : SrcsetUrls(*srcset)) {
            ReserveFirst(facts_.resources);
            facts_.resources.push_back({std::move(url), CollapseSpacing(text)});
        }
}

void HtmlFactsCollector::AddStyleReferences(std::string_view css, StyleOf of) {
    const std::string_view text = of == StyleOf::Element ? kStyleElementText : kStyleAttributeText;
    for (CssReference& reference : ReadCssReferences(css)) {
        ReserveFirst(facts_.resources);
        // A style attribute is a list of declarations: browsers take no @import there.
        const bool sheet = of == StyleOf::Element && reference.kind == CssReferenceKind::Import;
        facts_.resources.push_back({std::move(reference.url), std::string(text),
                                    sheet ? ResourceKind::Stylesheet : ResourceKind::Other});
    }
}

// Headings, images' alt, the html lang and the raw-text elements whose text is no words.
void HtmlFactsCollector::StartAudited(std::string_view name,
                                      std::span<const HtmlAttribute> attributes, bool inForeign) {
    // Most tags follow spacing: no word to end.
    if (audit_.inWord && EndsWord(name)) audit_.inWord = false;
    if (inForeign) return;
    // A heading that starts ends the first h1's text, as the tree builder closes an open one.
    if (IsHeading(name)) EndAudited(name);
    if (name == "h1" && ++facts_.audit.h1Count == 1) audit_.inFirstH1 = true;
    if (name == "html" && !seen_.lang)
        if (auto lang = Attribute(attributes, "lang")) {
            seen_.lang = true;
            facts_.audit.lang = CollapseSpacing(*lang);
        }
    if (const std::string_view raw = RawTextElement(name); !raw.empty()) audit_.rawText = raw;
}

void HtmlFactsCollector::EndAudited(std::string_view name) {
    if (audit_.inWord && EndsWord(name)) audit_.inWord = false;
    if (name == audit_.rawText) audit_.rawText = {};
    if (audit_.inFirstH1 && IsHeading(name)) {
        audit_.inFirstH1 = false;
        facts_.audit.firstH1 = audit_.firstH1.Take();
    }
}

void HtmlFactsCollector::AddAnchor(std::string_view anchor) {
    if (anchor.empty() || anchor.find('\n') != std::string_view::npos) return;
    facts_.audit.anchors.append(anchor);
    facts_.audit.anchors += '\n';
}

void HtmlFactsCollector::CountWords(std::string_view text) {
    if (text.empty()) return;
    facts_.audit.words += CountWordStarts(text, audit_.inWord);
    audit_.inWord = !IsSpacing(text.back());
}

void HtmlFactsCollector::End(std::string_view name) {
    EndAudited(name);
    if (inStyle_ && name == "style") {
        inStyle_ = false;
        AddStyleReferences(style_, StyleOf::Element);
        style_.clear();
    } else if (name == "title" && inTitle_) {
        inTitle_ = false;
        facts_.title = title_.Take();
    } else if (name == "a" && openAnchor_) {
        EndAnchor();
    }
}

void HtmlFactsCollector::Text(std::string_view text) {
    if (audit_.rawText.empty()) CountWords(text);
    if (audit_.inFirstH1 && audit_.rawText.empty()) audit_.firstH1.Append(text);
    if (inStyle_) style_.append(text);
    if (inTitle_) title_.Append(text);
    if (openAnchor_) anchorText_.Append(text);
}

void HtmlFactsCollector::EndAnchor() {
    facts_.linkTexts.Set(*openAnchor_, anchorText_.View());
    anchorText_.Clear();
    openAnchor_.reset();
}

HtmlFacts HtmlFactsCollector::Finish() {
    if (inStyle_) End("style");
    if (inTitle_) End("title");
    if (openAnchor_) EndAnchor();
    if (audit_.inFirstH1) EndAudited("h1");
    return std::move(facts_);
}

}  // namespace tarnwick
