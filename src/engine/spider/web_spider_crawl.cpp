// How one page is crawled: the queue's head taken as the patterns still allow, its redirects
// followed hop by hop and judged as links, and what the page links to taken into the lists
// and the crawl's facts.

#include <QFile>
#include <algorithm>

#include "common/utf8_text.h"
#include "engine/http/network_reason.h"
#include "engine/spider/web_spider.h"
#include "engine/url/trap_rules.h"

namespace tarnwick {

namespace {

// The reason listed for a link left alone for its depth. Only 1 takes the singular: 1 gives "more
// than 1 click from the start page", 0 and 2 give "clicks".
std::string DeeperText(int maxDepth) {
    return "more than " + std::to_string(maxDepth) + (maxDepth == 1 ? " click" : " clicks") +
           " from the start page";
}

}  // namespace

// An avoid pattern wins over a require pattern, and an empty require list lets in whatever is not
// avoided.
bool WebSpider::InScope(std::string_view url) const {
    return !AnyMatches(crawl_->avoid, url) &&
           (crawl_->require.empty() || AnyMatches(crawl_->require, url));
}

// Asked anew whenever an entry is looked at, so patterns and the query switch also reach URLs
// queued earlier. A URL without a referrer passes the patterns. The patterns come before the query
// test: an out-of-scope URL with a query is passed over, not cut.
WebSpider::Admission WebSpider::AdmissionOf(CrawlLists::UrlId id) const {
    const std::string_view text = crawl_->lists.Text(id);
    if (crawl_->lists.Referrer(id) != CrawlLists::kNoUrl && !InScope(text))
        return Admission::PassOver;
    if (dropQueries_ && text.find('?') != std::string_view::npos) return Admission::CutQuery;
    return Admission::Crawl;
}

// Robots.txt is asked before the cache, so a cached copy does not open a page that the rules
// disallow. The cache is only tested for a file here; if reading it then yields nothing,
// FetchUnlessStopped goes to the network.
WebSpider::Fetching WebSpider::FetchingOf(const WebUrl& url, const SpiderHost& host) const {
    if (host.robots == SpiderHost::Robots::Unreadable) return Fetching::HostUnreadable;
    if (!host.rules.Allows(url.PathAndQuery())) return Fetching::Disallowed;
    if (fromCache_ && QFile::exists(cache_.EntryPath(url.text))) return Fetching::Cache;
    return Fetching::Network;
}

// The id returned need not be the queue's head: with queries dropped, a head "/a?x=1" comes back
// as the id of "/a", or is skipped when "/a" is known already. Nothing is returned once the queue
// gives no more heads.
std::optional<CrawlLists::UrlId> WebSpider::TakeAdmittedHead() {
    while (const auto head = crawl_->lists.TakeHead()) {
        const Admission admission = AdmissionOf(*head);
        if (admission == Admission::Crawl) return head;
        if (admission == Admission::PassOver) {
            window_.Drop(*head);
            continue;
        }
        const auto url = ParseWebUrl(crawl_->lists.Text(*head));
        // Without a query in its parsed form there is nothing to cut, and a URL that does not
        // parse is left for CrawlPage to list as a failure.
        if (!url || url->text.find('?') == std::string::npos) return head;
        // Queued before the switch, or by hand: the URL without its query, unless already known.
        window_.Drop(*head);
        // The head's referrer is handed on, because a missing referrer is what marks a URL as the
        // user's own.
        if (const auto cut =
                crawl_->lists.MarkKnown(url->WithoutQuery().text, crawl_->lists.Referrer(*head)))
            return cut;
    }
    return std::nullopt;
}

void WebSpider::Fail(CrawlLists::UrlId id, long status, std::string_view reason) {
    crawl_->lists.AddFailed(id, static_cast<int>(status), reason);
}

// Returns the page's text and leaves its title, keywords, description and prepared part in
// crawl_->page. Every outcome without a page, be it a failure, a file, a disallowed URL or a
// redirect not followed, returns an empty string.
QString WebSpider::CrawlPage(CrawlLists::UrlId head) {
    crawl_->page.url = UrlText(head);
    std::optional<Fetcher::Ticket> ticket;
    // This takes the entry out of the window together with any request already started, so from
    // here on each path has to await or cancel the ticket itself.
    auto url = TakeHeadUrl(head, ticket);
    if (!url) {
        Fail(head, 0, "not a web address");
        return {};
    }
    const bool own = crawl_->lists.Referrer(head) == CrawlLists::kNoUrl;
    const SpiderHost& host = HostOf(*url);
    switch (FetchingOf(*url, host)) {
        case Fetching::HostUnreadable:
            Fail(head, host.status, host.unreadable);
            [[fallthrough]];
        // Shared with the unreadable host above, which has already recorded its failure; a
        // disallowed head records none here.
        case Fetching::Disallowed:
            if (ticket) fetcher_.Cancel(*ticket);
            return {};
        case Fetching::Cache:
            // The cache may have been switched on since the page went on its way.
            if (ticket) fetcher_.Cancel(*std::exchange(ticket, std::nullopt));
            break;
        case Fetching::Network:
            break;
    }

    // The URLs of the redirects followed, from the head's own on; most pages have none.
    std::vector<std::string> chain;
    // The loop has no bound of its own: FollowRedirect ends it, through the redirect limit, the
    // loop test and the refusal of known pages. Only the first hop can have been fetched ahead.
    for (int hop = 0;; ++hop) {
        Fetched fetched = hop == 0 ? FetchHead(*url, std::exchange(ticket, std::nullopt))
                                   : Fetch(*url, FetchRequest::Keep::Html);
        // Has to come before the status is judged, since a sign-in replaces the 401 with the
        // answer to a second request.
        fetched = SignInWhenAsked(*url, std::move(fetched));
        const HttpResponse& response = fetched.response;
        // Status 0 means that no HTTP answer came. The failure is filed under the head even when a
        // later hop failed, as the head is the URL that was queued.
        if (response.status == 0 || response.status >= 400) {
            Fail(head, response.status, AnswerReason(response));
            crawl_->ledger.JudgeFailure(head, JudgeAnswer(response, settings_.accept.page, false));
            return {};
        }
        // For A to B to C the chain is {A} while B is judged and {A, B} while C is, so its last
        // entry is always the URL that redirected. The target's text is copied into the chain
        // before the target is moved into url.
        if (response.status >= 300 && response.status < 400) {
            if (chain.empty()) chain.push_back(url->text);
            auto target = FollowRedirect(head, response, chain, own);
            if (!target) return {};
            chain.push_back(target->text);
            url = std::move(target);
            continue;
        }
        // The page is recorded under the URL where the redirects ended but at the head's depth, so
        // a redirect costs no click: a head at depth 2 gives its target depth 2.
        const CrawlLists::UrlId pageId = crawl_->lists.Intern(url->text);
        crawl_->page.url = UrlText(pageId);
        RecordPage(fetched, pageId, crawl_->ledger.Depth(head));
        if (!fetched.page) return {};
        crawl_->page.title = fetched.page->title;
        crawl_->page.keywords = fetched.page->keywords;
        crawl_->page.description = fetched.page->description;
        // Moved out only after RecordPage has read the page's facts; the text is likewise taken
        // before Discard is handed the whole answer.
        crawl_->page.prepared = std::move(fetched.page->prepared);
        QString text = fetched.page->text;
        fetcher_.Discard(std::move(fetched));
        return text;
    }
}

// Each target is judged as a link of the page would be: the domain, the patterns (which the
// redirects of the user's own URLs pass, as those URLs do), robots.txt, and what is known.
std::optional<WebUrl> WebSpider::FollowRedirect(CrawlLists::UrlId head,
                                                const HttpResponse& response,
                                                const std::vector<std::string>& chain, bool own) {
    // Ends the chain as a failure of the head, with the redirect's own status. The plain nullopt
    // returns further down end it without a failure.
    const auto fail = [&](std::string_view reason) -> std::optional<WebUrl> {
        Fail(head, response.status, reason);
        return std::nullopt;
    };
    if (response.location.empty()) return fail("redirect without a Location");
    auto target = ParseWebUrl(response.location);
    if (!target) return fail("redirect to a URL that is not http or https");
    // Cut before anything is interned or compared, so the ledger, the chain and the known URLs all
    // see the same form.
    if (dropQueries_) target = target->WithoutQuery();
    const CrawlLists::UrlId targetId = crawl_->lists.Intern(target->text);
    // Recorded ahead of the tests below, so a redirect that is not followed still shows where it
    // led.
    crawl_->ledger.AddRedirect(crawl_->lists.Intern(chain.back()),
                               static_cast<int32_t>(response.status), targetId);
    if (std::find(chain.begin(), chain.end(), target->text) != chain.end())
        return fail("redirect loop");
    // The chain includes the head, so its size is the number of the redirect being judged. With a
    // limit of 5 the fifth passes and the sixth fails, as 6 > 5; with 0 the first fails. The clamp
    // keeps a negative limit from turning into a huge unsigned one.
    if (chain.size() > static_cast<std::size_t>(std::max(0, settings_.maxRedirects)))
        return fail("too many redirects");
    if (!crawl_->domain->Contains(*target)) {
        // Listed as found on the page that linked to the redirecting URL.
        const CrawlLists::UrlId referrer = crawl_->lists.Referrer(head);
        if (referrer != CrawlLists::kNoUrl) crawl_->ledger.AddSource(targetId, referrer, {});
        // The order of the conditions matters: an avoided URL is not listed at all, while one that
        // is not avoided is listed even when outbound checks are off.
        if (!AnyMatches(crawl_->avoidOutbound, target->text) &&
            crawl_->lists.AddOutbound(targetId, referrer) && settings_.checkOutbound)
            QueueCheck(targetId, *target, CheckOf::Outbound);
        return std::nullopt;
    }
    if (!own && !InScope(target->text)) return fail("redirect out of scope");
    if (const auto why = WhyNotFollowed(*target)) {
        crawl_->ledger.AddNotFollowed(targetId, *why);
        return std::nullopt;
    }
    const SpiderHost& host = HostOf(*target);
    if (host.robots == SpiderHost::Robots::Unreadable)
        return fail("redirect to " + target->Origin() +
                    ", which cannot be read: " + host.unreadable);
    if (!host.rules.Allows(target->PathAndQuery()))
        return fail("redirect to a page that robots.txt disallows");
    // A page that the crawl already knows is not crawled twice.
    if (!crawl_->lists.MarkKnown(target->text, CrawlLists::kNoUrl)) return std::nullopt;
    return target;
}

void WebSpider::RecordPage(const Fetched& fetched, CrawlLists::UrlId pageId, int32_t depth) {
    // Set before the links are taken, because TakeLinks reads this depth back to work out theirs.
    crawl_->ledger.SetDepth(pageId, depth);
    const HttpResponse& response = fetched.response;
    // Only what was read as HTML is a page; anything else the site answers with is a file.
    if (!fetched.page) {
        crawl_->ledger.AddFile(pageId, static_cast<int32_t>(response.status), response.bytes,
                               response.contentType);
        return;
    }
    PageFacts facts;
    facts.status = static_cast<int32_t>(response.status);
    facts.depth = depth;
    facts.responseMs = response.responseMs;
    facts.ttfbMs = response.ttfbMs;
    facts.bytes = response.bytes;
    facts.contentType = FromUtf8(response.contentType);
    if (const auto& page = fetched.page) {
        facts.linksOut = TakeLinks(*page, pageId);
        if (settings_.keepAnchors) TakeFragmentLinks(*page, pageId);
        TakeResources(*page, pageId);
        facts.title = page->title;
        facts.keywords = page->keywords;
        facts.description = page->description;
        facts.noindex = page->noindex;
        facts.hasBody = page->hasBody;
        facts.canonical = FromUtf8(page->canonical);
        facts.audit = page->audit;
        // A URL that does not parse counts as off site; the caller below rules out an empty
        // canonical first.
        const auto offSite = [&](const std::string& url) {
            const auto parsed = ParseWebUrl(url);
            return !parsed || !crawl_->domain->Contains(*parsed);
        };
        facts.audit.canonicalOffSite = !page->canonical.empty() && offSite(page->canonical);
        for (HreflangLink& alternate : facts.audit.hreflang)
            alternate.offSite = offSite(alternate.url.toStdString());
        // Only a check of fragments reads them, and a large site's would add a tenth to the
        // ledger, as would the links that name them.
        if (!settings_.keepAnchors) facts.audit.anchors.clear();
    }
    crawl_->ledger.AddPage(pageId, facts);
}

void WebSpider::TakeFragmentLinks(const PageRead& page, CrawlLists::UrlId pageId) {
    for (const FragmentLink& named : page.fragments) {
        // The fragment names its link by index into page.links, so that list must keep the order
        // in which it was read.
        const PageLinks::Link found = page.links[named.link];
        const CrawlLists::UrlId target =
            crawl_->lists.Intern(dropQueries_ ? found.url.WithoutQuery().text : found.url.text);
        crawl_->ledger.AddFragmentLink(target, pageId, named.fragment, found.text);
    }
}

// Returns how many links AddSource accepted as new sources, whether or not they are followed. Each
// link's source is recorded before any test, so known and refused URLs keep it too.
int32_t WebSpider::TakeLinks(const PageRead& page, CrawlLists::UrlId pageId) {
    const int32_t depth = crawl_->ledger.Depth(pageId) + 1;
    int32_t linksOut = 0;
    // Most links stay on the page's own host: it is looked up once for them all.
    const SpiderHost* last = nullptr;
    // Used both for interning and in take, so the id and the URL judged under it belong to the
    // same text.
    const auto linkAt = [&](std::size_t i) {
        const WebUrlView url = page.links[i].url;
        return dropQueries_ ? url.WithoutQuery() : url;
    };
    const auto take = [&](std::size_t i, CrawlLists::UrlId id) {
        const WebUrlView link = linkAt(i);
        if (crawl_->ledger.AddSource(id, pageId, page.links[i].text)) ++linksOut;
        if (!crawl_->domain->Contains(link)) {
            if (!AnyMatches(crawl_->avoidOutbound, link.text) &&
                crawl_->lists.AddOutbound(id, pageId) && settings_.checkOutbound)
                QueueCheck(id, link, CheckOf::Outbound);
            return;
        }
        if (crawl_->lists.Known(id) || !InScope(link.text)) return;
        if (const auto why = WhyNotFollowed(link)) {
            crawl_->ledger.AddNotFollowed(id, *why);
            return;
        }
        // A negative limit means none. With a limit of 2, links on a page at depth 1 pass, and
        // those on a page at depth 2 would be at 3 and are listed as not followed.
        if (settings_.maxDepth >= 0 && depth > settings_.maxDepth) {
            crawl_->ledger.AddNotFollowed(id, DeeperText(settings_.maxDepth));
            return;
        }
        // Scheme, port and name must all agree, since robots.txt rules belong to that whole
        // combination. The pointer kept in last requires that HostOf's references stay valid while
        // further hosts are looked up.
        const bool sameHost = last != nullptr && last->port == link.port &&
                              last->https == link.https && last->name == link.host();
        const SpiderHost& host = sameHost ? *last : HostOf(link);
        last = &host;
        if (host.robots == SpiderHost::Robots::Unreadable) {
            // Each URL of a host that cannot be read is listed once, with the host's reason.
            if (crawl_->lists.MarkKnown(id, pageId)) Fail(id, host.status, host.unreadable);
        } else if (!host.rules.Allows(link.PathAndQuery())) {
            crawl_->ledger.AddBlocked(id);
        } else if (crawl_->lists.Enqueue(id, pageId, host.number)) {
            // Set only when the URL was really queued; CrawlPage reads it back as the head's
            // depth.
            crawl_->ledger.SetDepth(id, depth);
        }
    };
    crawl_->lists.InternEach(
        page.links.size(), [&](std::size_t i) { return linkAt(i).text; }, take,
        [this](CrawlLists::UrlId id) { crawl_->ledger.Prefetch(id); });
    // These have no usable URL, so the reference as written is interned to hold the source and the
    // reason. They do not count in linksOut.
    for (const MalformedLink& bad : page.malformed) {
        const CrawlLists::UrlId id = crawl_->lists.Intern(bad.reference);
        crawl_->ledger.AddSource(id, pageId, bad.text);
        crawl_->ledger.AddMalformed(id, bad.reason);
    }
    return linksOut;
}

}  // namespace tarnwick
