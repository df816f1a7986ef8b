#pragma once

// What the crawl reads from a page's HTML: the title, the meta tags, the base URL, the links
// with their texts and the resources the page uses.

#include <string>
#include <string_view>
#include <vector>

#include "engine/html/text_list.h"

namespace tarnwick {

// A style sheet (<link rel=stylesheet>, an @import of a <style> element) names resources of its
// own, to be read in turn; anything else is only checked.
enum class ResourceKind { Other, Stylesheet };

// A URL that a page uses to show itself (image, stylesheet, script, media), as written, with the
// text that stands for it (an image's alt).
struct HtmlResource {
    std::string url;
    std::string text;
    ResourceKind kind = ResourceKind::Other;
    bool operator==(const HtmlResource&) const = default;
};

// A <link rel=alternate hreflang> of the page: a version of it in another language or region.
struct HtmlAlternate {
    std::string lang;  // the hreflang value, spacing trimmed, as written otherwise
    std::string href;  // as written
    bool operator==(const HtmlAlternate&) const = default;
};

// What a site audit reads beside the links, in the same pass.
struct HtmlAudit {
    int h1Count = 0;      // h1 elements of HTML content
    std::string firstH1;  // the first one's text, spacing collapsed
    int imagesWithoutAlt = 0;
    int imagesWithEmptyAlt = 0;  // alt="": an image marked as decoration, counted apart
    int nofollowLinks = 0;       // a and area with an href whose rel holds nofollow
    // Runs of non-spacing characters in the text outside title, script, style and the other
    // raw-text elements; a tag ends a word but for those of phrasing ("<b>to</b>day" is one).
    int words = 0;
    std::string lang;  // of the first <html> that has one, spacing trimmed
    // Every non-empty id and name of an a, each followed by '\n' (one holding a line break is
    // left out: no fragment names it in practice); duplicates kept.
    std::string anchors;
    std::vector<HtmlAlternate> alternates;  // in document order
};

struct HtmlFacts {
    // Entities decoded; runs of spacing made one blank and the ends trimmed, so that each is
    // one line of text.
    std::string title;
    std::string keywords;
    std::string description;
    std::string robots;      // of the first <meta name=robots>
    std::string baseHref;    // of the first <base href>, as written
    std::string canonical;   // href of the first <link rel=canonical>, as written
    std::string refreshUrl;  // of the first <meta http-equiv=refresh>, quotes stripped
    TextList links;          // a and area href, frame and iframe src, in document order
    // Beside each link, its text: an anchor's text (with its images' alt), an area's alt, and
    // none for a frame.
    TextList linkTexts;
    // img src and srcset, picture source, link rel stylesheet/icon/preload/manifest, script,
    // video/audio src and poster, track, object data, embed, input type=image, and the url()
    // and @import of style elements and style attributes; in document order.
    std::vector<HtmlResource> resources;
    HtmlAudit audit;
};

// The most of one text that the facts keep (a title, a meta tag's value, a link's text), as the
// reader's other bounds: a text that long is no line anyone reads, and a page that is one such
// text would be held once more beside the page's own text.
inline constexpr std::size_t kMaxFactText = 1 << 20;

// Runs of ASCII spacing made one blank, the ends trimmed, cut at a character's start to at
// most kMaxFactText bytes.
std::string CollapseSpacing(std::string_view text);

// The same for a text that comes in pieces.
class CollapsedText {
public:
    void Append(std::string_view piece);
    std::string_view View() const { return text_; }
    std::string Take();
    void Clear();

private:
    void DropCutCharacter();

    std::string text_;
    bool pendingBlank_ = false;
    bool full_ = false;
};

}  // namespace tarnwick
