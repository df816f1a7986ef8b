#include "engine/html/page_reader.h"

#include <algorithm>

#include "common/body_start.h"
#include "common/utf8_text.h"
#include "engine/html/body_text.h"
#include "engine/html/html_reader.h"
#include "engine/html/text_from_bytes.h"
#include "engine/url/ascii_text.h"
#include "engine/url/link_fragment.h"
#include "engine/url/unfollowed_link.h"

namespace tarnwick {

namespace {

// From this size on, a page is not held three times over (bytes, decoded copy, text): its bytes
// are given back as its text is made where the reader may free them, and otherwise a page that
// needed a decoded copy is decoded again from its bytes once that copy is freed.
constexpr std::size_t kLargePage = 1 << 20;

// A fact as the window's text, its UTF-8 freed at once: a large page's texts are made one at a
// time, so that no two copies of one are held with the page's own.
QString TakeText(std::string& text) {
    QString taken = FromUtf8(text);
    std::string().swap(text);
    return taken;
}

// Room for the resolved URLs, each about as long as the base, and for the texts.
std::size_t RoomFor(const UrlResolver& resolver, std::size_t links, std::size_t texts) {
    return links * (resolver.base().text.size() + 16) + texts;
}

// The reading of the page's facts that resolves what they name against its base.
void ResolveLinks(const UrlResolver& resolver, HtmlFacts& facts, PageRead& page) {
    facts.linkTexts.resize(facts.links.size());
    std::size_t texts = 0;
    for (const std::string_view text : facts.linkTexts) texts += text.size();
    page.links.Reserve(facts.links.size() + 1, RoomFor(resolver, facts.links.size() + 1, texts));
    // A meta refresh sends the reader on as a link does; it stands in the head, before them all.
    if (!facts.refreshUrl.empty()) page.links.Resolve(resolver, facts.refreshUrl, {});
    for (std::size_t i = 0; i < facts.links.size(); ++i) {
        const std::string_view text = facts.linkTexts[i];
        if (page.links.Resolve(resolver, facts.links[i], text)) {
            if (auto fragment = NamedFragment(facts.links[i]))
                page.fragments.push_back({page.links.size() - 1, std::move(*fragment)});
            continue;
        }
        if (auto reason = WhyLinkIsMalformed(facts.links[i]))
            page.malformed.push_back(
                {std::string(facts.links[i]), std::string(text), std::move(*reason)});
    }
    texts = 0;
    for (const HtmlResource& resource : facts.resources) texts += resource.text.size();
    page.resources.Reserve(facts.resources.size(),
                           RoomFor(resolver, facts.resources.size(), texts));
    for (const HtmlResource& resource : facts.resources)
        page.resources.Resolve(resolver, resource.url, resource.text, resource.kind);
    if (!facts.canonical.empty())
        if (const auto canonical = resolver.Resolve(facts.canonical))
            page.canonical = canonical->text;
}

// The audit's facts as the page's: its alternates resolved, and on an https page the resources
// named over http.
void TakeAudit(const WebUrl& url, const UrlResolver& resolver, HtmlAudit& audit, PageRead& page) {
    PageAudit& out = page.audit;
    out.h1Count = audit.h1Count;
    out.h1 = TakeText(audit.firstH1);
    out.imagesWithoutAlt = audit.imagesWithoutAlt;
    out.imagesWithEmptyAlt = audit.imagesWithEmptyAlt;
    out.nofollowLinks = audit.nofollowLinks;
    out.words = audit.words;
    out.lang = TakeText(audit.lang);
    out.anchors = TakeText(audit.anchors);
    for (HtmlAlternate& alternate : audit.alternates)
        if (auto resolved = resolver.Resolve(alternate.href))
            out.hreflang.push_back({TakeText(alternate.lang), FromUtf8(resolved->text)});
    if (!url.https) return;
    for (const PageLinks::Link resource : page.resources) {
        if (resource.url.https) continue;
        QString text = FromUtf8(resource.url.text);
        if (std::find(out.insecureResources.begin(), out.insecureResources.end(), text) ==
            out.insecureResources.end())
            out.insecureResources.push_back(std::move(text));
    }
}

// The page's 16-bit text, made once the reader and the facts' UTF-8 are done with. `owner`, the
// body where the caller lets it go, is freed by then.
QString MakeText(std::string_view body, std::string_view utf8, std::string& decoded,
                 const std::string& charset, std::string* owner) {
    if (body.size() < kLargePage) {
        QString text = FromUtf8(utf8);
        if (owner != nullptr) std::string().swap(*owner);
        return text;
    }
    if (owner != nullptr) {
        if (decoded.empty()) return TextFreeingBytes(*owner, utf8);
        std::string().swap(*owner);
        return TextFreeingBytes(decoded, decoded);
    }
    if (decoded.empty()) return FromUtf8(utf8);
    std::string().swap(decoded);
    return DecodeBodyToText(body, charset);
}

PageRead Read(const WebUrl& url, std::string_view contentType, std::string_view body,
              std::string* owner) {
    std::string decoded;  // stays empty where the body is read where it lies
    std::string charset;
    const std::string_view utf8 = DecodeBodyInPlace(body, contentType, decoded, &charset);
    HtmlFacts facts = ReadHtmlFacts(utf8);

    PageRead page;
    page.title = TakeText(facts.title);
    page.keywords = TakeText(facts.keywords);
    page.description = TakeText(facts.description);
    for (char& c : facts.robots) c = AsciiLower(c);
    page.noindex = facts.robots.find("noindex") != std::string::npos;
    page.audit.nofollow = facts.robots.find("nofollow") != std::string::npos;

    // Links resolve against the page's <base href> where it names an http(s) URL.
    std::optional<WebUrl> base;
    if (!facts.baseHref.empty()) base = UrlResolver(url).Resolve(facts.baseHref);
    const UrlResolver resolver(base ? *base : url);
    ResolveLinks(resolver, facts, page);
    TakeAudit(url, resolver, facts.audit, page);
    page.text = MakeText(body, utf8, decoded, charset, owner);
    page.hasBody = BodyStart(page.text) > 0;
    return page;
}

}  // namespace

PageRead ReadPage(const WebUrl& url, std::string_view contentType, std::string_view body) {
    return Read(url, contentType, body, nullptr);
}

PageRead ReadPageFreeingBody(const WebUrl& url, std::string_view contentType, std::string& body) {
    return Read(url, contentType, body, &body);
}

}  // namespace tarnwick
