#pragma once

// What a link checker reports beside the window's lists, kept by the engine as it crawls: the
// facts of every page read and of every link that is broken, leaves the domain, was redirected
// or was never fetched, with every page that links to it. Read-only for its callers (the
// exports); the window's lists stay the Spider's.

#include <QString>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnwick {

// A version of a page in another language or region (<link rel=alternate hreflang>).
struct HreflangLink {
    QString lang;          // as written, spacing trimmed
    QString url;           // resolved against the page
    bool offSite = false;  // outside the crawl's domain, so not checked
};

// What a site audit reads of a page beside its links.
struct PageAudit {
    int32_t h1Count = 0;
    QString h1;  // the first h1's text
    int32_t imagesWithoutAlt = 0;
    int32_t imagesWithEmptyAlt = 0;  // alt="": decoration, counted apart
    bool nofollow = false;           // <meta name="robots"> holds nofollow
    int32_t nofollowLinks = 0;       // links with rel=nofollow
    int32_t words = 0;               // of the body's text
    QString lang;                    // <html lang>
    bool canonicalOffSite = false;   // the canonical URL is outside the crawl's domain
    std::vector<HreflangLink> hreflang;
    // On an https page, the resources it names over http (mixed content), each once.
    std::vector<QString> insecureResources;
    // Every id and a name of the page, each followed by '\n'; kept by the ledger only when
    // EngineSettings::keepAnchors asks for them.
    QString anchors;
};

struct PageFacts {
    QString url;             // as in lstSpidered
    int32_t status = 0;      // HTTP status of the answer read (after its redirects)
    int32_t depth = 0;       // link distance from the start page; a URL queued by hand: 0
    int32_t responseMs = 0;  // the request to the answer's last byte
    int32_t ttfbMs = 0;      // the request to the answer's first byte
    int64_t bytes = 0;       // body bytes after content decoding
    QString contentType;
    QString title;
    QString keywords;
    QString description;     // the meta description as read, empty when none
    bool noindex = false;    // <meta name="robots"> holds noindex
    bool hasBody = true;     // the page's text has a body (BodyStart), so it is recorded
    QString canonical;       // <link rel="canonical"> resolved against the page; empty when none
    int32_t linksOut = 0;    // the page's links (a, area, frame, iframe), each URL once
    int32_t linkedFrom = 0;  // pages that link to it
    PageAudit audit;
};

// A file is a URL of the site answered with a type other than HTML: fetched, not a page.
// NotFollowed is a link of the site never fetched: shaped like a spider trap's, or deeper than
// the crawl goes. Suspect is a failed page, a resource or an outbound link whose answer looks
// like a block (a rate limit, a bot filter, a sign-in of an outside host) rather than a fault.
// Fragment is a link page#name to a page read whose text has no element of that id nor an a of
// that name (found only when a check of fragments keeps the pages' anchors).
enum class LinkKind {
    Failed,
    Outbound,
    Resource,
    Redirect,
    Blocked,
    Malformed,
    File,
    NotFollowed,
    Fragment,
    Suspect
};

// The kind as the links file and the JSON name it.
inline QString LinkKindName(LinkKind kind) {
    switch (kind) {
        case LinkKind::Failed:
            return QStringLiteral("failed");
        case LinkKind::Outbound:
            return QStringLiteral("outbound");
        case LinkKind::Resource:
            return QStringLiteral("resource");
        case LinkKind::Redirect:
            return QStringLiteral("redirect");
        case LinkKind::Blocked:
            return QStringLiteral("blocked");
        case LinkKind::Malformed:
            return QStringLiteral("malformed");
        case LinkKind::File:
            return QStringLiteral("file");
        case LinkKind::NotFollowed:
            return QStringLiteral("not_followed");
        case LinkKind::Fragment:
            return QStringLiteral("fragment");
        case LinkKind::Suspect:
            return QStringLiteral("suspect");
    }
    return {};
}

// One page that links, with the link's own text: the anchor text with its whitespace collapsed,
// or an image's alt.
struct LinkSource {
    QString url;
    QString text;
};

// The reason of a resource or an outbound link whose check was stopped before its answer came.
inline const char* const kNotChecked = "not checked";

struct LinkFacts {
    LinkKind kind = LinkKind::Failed;
    QString url;
    int32_t status = -1;  // HTTP status; 0 when no answer came (see reason); -1 not checked
    QString reason;       // the network reason, or why the link was not fetched
    QString target;       // a redirect's target, resolved against its URL
    // Failed unless its status was accepted; Resource and Outbound when their check failed.
    bool broken = false;
    std::vector<LinkSource> foundOn;  // every page that links to it, in crawl order
    QString contentType = {};         // a file's
    int64_t bytes = 0;                // a file's body, after content decoding
    // A suspect link's kind had it not looked blocked: Failed (a page), Resource or Outbound.
    LinkKind suspectOf = LinkKind::Failed;
    bool fromCache = false;  // a check's answer taken from the check cache
};

// Whether a resource or an outbound link is among those that need a look: broken, or its
// check stopped before its answer came.
inline bool CheckNeedsALook(const LinkFacts& link) {
    return link.broken || link.reason == QLatin1StringView(kNotChecked);
}

// The pages that link to one link: how many, and the first few of them in crawl order.
struct LinkSourceSample {
    int32_t count = 0;
    std::vector<LinkSource> first;
};

// Texts kept as UTF-8 that never change while a holder of their store lives.
class SharedTexts {
public:
    virtual ~SharedTexts() = default;
    virtual std::string_view Text(uint32_t handle) const = 0;
};

// A text of a page that the facts keep, by reference, so that a list showing it needs no copy
// of its own; empty where the facts keep none.
struct SharedPageText {
    std::shared_ptr<const SharedTexts> texts;
    uint32_t handle = 0;
    uint32_t begin = 0;  // of the text within the handle's
    uint32_t size = 0;

    std::string_view View() const {
        return texts == nullptr ? std::string_view() : texts->Text(handle).substr(begin, size);
    }
};

enum class PageTextKind { Title, Keywords, Description };

class CrawlFacts {
public:
    virtual ~CrawlFacts() = default;
    // A text of the last page read, by reference.
    virtual SharedPageText LastPageText(PageTextKind) const { return {}; }
    // Every page the engine read, in crawl order.
    virtual int32_t PageFactCount() const = 0;
    virtual PageFacts PageFactAt(int32_t index) const = 0;
    // Kind by kind in the order of LinkKind, a suspect link where its kind had put it; within a
    // kind in the order found.
    virtual int32_t LinkFactCount() const = 0;
    virtual LinkFacts LinkFactAt(int32_t index) const = 0;
    // The pages that link to the link `url` of `kind`, at most `max` of them named: for a glance
    // at one link (a tooltip) without making the facts of every link. This one reads them all.
    virtual LinkSourceSample LinkSources(LinkKind kind, const QString& url, int32_t max) const {
        for (int32_t i = 0; i < LinkFactCount(); ++i) {
            LinkFacts facts = LinkFactAt(i);
            if (facts.kind != kind || facts.url != url) continue;
            LinkSourceSample sample{static_cast<int32_t>(facts.foundOn.size()), {}};
            facts.foundOn.resize(
                std::min(facts.foundOn.size(), static_cast<std::size_t>(std::max(0, max))));
            sample.first = std::move(facts.foundOn);
            return sample;
        }
        return {};
    }
};

}  // namespace tarnwick
