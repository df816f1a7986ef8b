#include "engine/html/html_facts_collector.h"

#include "engine/html/css_references.h"
#include "engine/html/html_values.h"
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

// What a resource found in CSS carries for its text: where on the page it was found.
constexpr std::string_view kStyleElementText = "<style>";
constexpr std::string_view kStyleAttributeText = "style attribute";

}  // namespace

void HtmlFactsCollector::Start(std::string_view name, std::span<const HtmlAttribute> attributes,
                               bool inForeign, bool selfClosing) {
    // An element's style attribute comes before what the element itself names. Every tag
    // passes here: a loop in place costs a page without style less than a call of Attribute.
    for (const HtmlAttribute& attribute : attributes)
        if (attribute.name == "style") {
            AddStyleReferences(attribute.value, StyleOf::Attribute);
            break;
        }
    if (name == "a" || name == "area") {
        if (name == "a" && openAnchor_) EndAnchor();  // an anchor never holds another
        auto href = Attribute(attributes, "href");
        if (!href) return;
        AddLink(*href);
        if (name == "area")
            facts_.linkTexts.back() = CollapseSpacing(AttributeOr(attributes, "alt"));
        else if (!selfClosing)
            openAnchor_ = facts_.links.size() - 1;
    } else if (name == "frame" || name == "iframe") {
        if (auto src = Attribute(attributes, "src")) AddLink(*src);
    } else if (name == "style") {
        if (!inForeign) inStyle_ = true;  // an svg's own style element holds markup
    } else if (name == "title") {
        if (titleSeen_ || inForeign) return;
        titleSeen_ = inTitle_ = true;
    } else if (name == "base") {
        if (baseSeen_) return;
        if (auto href = Attribute(attributes, "href")) {
            baseSeen_ = true;
            facts_.baseHref = *href;
        }
    } else if (name == "meta") {
        StartMeta(attributes);
    } else if (name == "link") {
        StartLink(attributes);
    } else if (name == "img") {
        const std::string_view alt = AttributeOr(attributes, "alt");
        if (auto src = Attribute(attributes, "src")) AddResource(*src, alt);
        AddSrcset(attributes, alt);
        if (openAnchor_ && !alt.empty()) {
            anchorText_.Append(" ");
            anchorText_.Append(alt);
        }
    } else if (name == "source") {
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
    if (!refreshSeen_ && NameIs(AttributeOr(attributes, "http-equiv"), "refresh")) {
        if (auto content = Attribute(attributes, "content"))
            facts_.refreshUrl = RefreshUrlOf(*content, &refreshSeen_);
    }
}

void HtmlFactsCollector::StartLink(std::span<const HtmlAttribute> attributes) {
    const std::string_view rel = AttributeOr(attributes, "rel");
    auto href = Attribute(attributes, "href");
    if (!href) return;
    if (!canonicalSeen_ && HasToken(rel, "canonical")) {
        canonicalSeen_ = true;
        facts_.canonical = *href;
    }
    if (HasToken(rel, "stylesheet"))
        AddResource(*href, {}, ResourceKind::Stylesheet);
    else if (HasToken(rel, "icon") || HasToken(rel, "preload") || HasToken(rel, "manifest"))
        AddResource(*href);
}

void HtmlFactsCollector::AddLink(std::string_view url) {
    ReserveFirst(facts_.links);
    ReserveFirst(facts_.linkTexts);
    facts_.links.emplace_back(url);
    facts_.linkTexts.emplace_back();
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

void HtmlFactsCollector::End(std::string_view name) {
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
    if (inStyle_) style_.append(text);
    if (inTitle_) title_.Append(text);
    if (openAnchor_) anchorText_.Append(text);
}

void HtmlFactsCollector::EndAnchor() {
    facts_.linkTexts[*openAnchor_] = anchorText_.View();
    anchorText_.Clear();
    openAnchor_.reset();
}

HtmlFacts HtmlFactsCollector::Finish() {
    if (inStyle_) End("style");
    if (inTitle_) End("title");
    if (openAnchor_) EndAnchor();
    return std::move(facts_);
}

}  // namespace tarnwick
