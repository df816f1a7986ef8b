// The link facts of a ledger as the lists and exports read them, and the pages that link to each.

#include <algorithm>
#include <array>

#include "engine/spider/crawl_ledger.h"

namespace tarnwick {

namespace {

// The order here is the order of the one index that runs over all links: LinkFactCount sums the
// counts in it and LinkFactAt walks it, so both must use this array. Suspect is absent because a
// suspect link stays in the list of its first kind and is only relabelled when read.
constexpr std::array<LinkKind, 9> kKinds = {
    LinkKind::Failed,   LinkKind::Outbound,    LinkKind::Resource,
    LinkKind::Redirect, LinkKind::Blocked,     LinkKind::Malformed,
    LinkKind::File,     LinkKind::NotFollowed, LinkKind::Fragment};

// A link whose answer looks blocked is listed as suspect instead of as its own kind.
void TakeVerdict(LinkFacts& facts, LinkVerdict verdict) {
    // Set ahead of the early return, so that a verdict other than Broken, Suspect included, leaves
    // it false.
    facts.broken = verdict == LinkVerdict::Broken;
    if (verdict != LinkVerdict::Suspect) return;
    // The first kind is saved before the next line overwrites it.
    facts.suspectOf = facts.kind;
    facts.kind = LinkKind::Suspect;
}

}  // namespace

// Each count must be the size of the very list that EntryOf indexes for that kind, as LinkFactAt
// and MakeSources take it for the bound. Fragment may run the whole fragment check first, which
// BrokenFragments then keeps.
int32_t CrawlLedger::CountOf(LinkKind kind) const {
    switch (kind) {
        case LinkKind::Failed:
            return static_cast<int32_t>(lists_.failed().size());
        case LinkKind::Outbound:
            return static_cast<int32_t>(lists_.outbound().size());
        case LinkKind::Resource:
            return static_cast<int32_t>(listings_.resources.size());
        case LinkKind::Redirect:
            return static_cast<int32_t>(listings_.redirects.size());
        case LinkKind::Blocked:
            return static_cast<int32_t>(listings_.blocked.size());
        case LinkKind::Malformed:
            return static_cast<int32_t>(listings_.malformed.size());
        case LinkKind::File:
            return static_cast<int32_t>(listings_.files.size());
        case LinkKind::NotFollowed:
            return static_cast<int32_t>(listings_.notFollowed.size());
        case LinkKind::Fragment:
            return static_cast<int32_t>(BrokenFragments().size());
        case LinkKind::Suspect:  // listed where its kind had put it
            return 0;
    }
    return 0;
}

int32_t CrawlLedger::LinkFactCount() const {
    int32_t count = 0;
    for (const LinkKind kind : kKinds) count += CountOf(kind);
    return count;
}

// Fills the facts of one entry except its sources, and gives the entry's URL number through `url`,
// by which the callers find its edges. `index` counts within the kind and isn't checked: it must
// be from 0 to CountOf(kind) - 1.
LinkFacts CrawlLedger::EntryOf(LinkKind kind, int32_t index, UrlId& url) const {
    const auto at = static_cast<std::size_t>(index);
    LinkFacts facts;
    // Set before the helpers run, since TakeVerdict copies it into suspectOf.
    facts.kind = kind;
    switch (kind) {
        case LinkKind::Failed:
            url = FailedEntry(lists_.failed()[at], facts);
            break;
        case LinkKind::Outbound:
            url = CheckedEntry(lists_.outbound()[at].url, facts);
            break;
        case LinkKind::Resource:
            url = CheckedEntry(listings_.resources[at], facts);
            break;
        case LinkKind::Redirect:
            url = RedirectEntry(listings_.redirects[at], facts);
            break;
        case LinkKind::Blocked:
            url = ListedEntry(listings_.blocked[at], facts);
            break;
        case LinkKind::Malformed:
            url = ListedEntry(listings_.malformed[at], facts);
            break;
        case LinkKind::NotFollowed:
            url = ListedEntry(listings_.notFollowed[at], facts);
            break;
        case LinkKind::File:
            url = FileEntry(listings_.files[at], facts);
            break;
        case LinkKind::Fragment:
            url = FragmentEntry(BrokenFragments()[at], facts);
            return facts;  // its URL names the part too
        case LinkKind::Suspect:
            break;
    }
    facts.url = lists_.QText(url);
    return facts;
}

CrawlLedger::UrlId CrawlLedger::FailedEntry(const CrawlLists::Failure& failure,
                                            LinkFacts& facts) const {
    facts.status = failure.status;
    facts.reason = lists_.Reason(failure.reason);
    const auto verdict = failureVerdicts_.find(failure.url);
    // A failure for which no verdict was stored counts as broken.
    TakeVerdict(facts, verdict == failureVerdicts_.end() ? LinkVerdict::Broken : verdict->second);
    return failure.url;
}

CrawlLedger::UrlId CrawlLedger::CheckedEntry(UrlId url, LinkFacts& facts) const {
    // Without a stored check the facts keep their defaults and the link is listed by its URL
    // alone.
    if (const auto check = checks_.find(url); check != checks_.end()) {
        facts.status = check->second.status;
        facts.reason = TextOf(check->second.reason);
        TakeVerdict(facts, check->second.verdict);
        facts.fromCache = check->second.remembered;
    }
    return url;
}

CrawlLedger::UrlId CrawlLedger::RedirectEntry(const Redirect& redirect, LinkFacts& facts) const {
    facts.status = redirect.status;
    facts.target = lists_.QText(redirect.target);
    return redirect.url;
}

CrawlLedger::UrlId CrawlLedger::ListedEntry(const Listed& listed, LinkFacts& facts) const {
    facts.reason = TextOf(listed.reason);
    return listed.url;
}

CrawlLedger::UrlId CrawlLedger::FileEntry(const File& file, LinkFacts& facts) const {
    facts.status = file.status;
    facts.contentType = TextOf(file.contentType);
    facts.bytes = file.bytes;
    return file.url;
}

// The status is that of the page, which was read with success, so `broken` is set here and not
// drawn from a verdict. The number returned is the page's, without the fragment.
CrawlLedger::UrlId CrawlLedger::FragmentEntry(const FragmentLinks::Broken& broken,
                                              LinkFacts& facts) const {
    facts.status = broken.status;
    facts.reason = QStringLiteral("no element has this id or name");
    facts.broken = true;
    facts.url = lists_.QText(broken.target) + u'#' + TextOf(broken.fragment);
    return broken.target;
}

// Finds the kind by taking off the counts of the kinds before it. With 3 failed and 2 outbound
// links, index 4 is past the failed ones, becomes 4 - 3 = 1, and names the second outbound link.
// An index below 0 or past the last link gives empty facts.
LinkFacts CrawlLedger::LinkFactAt(int32_t index) const {
    if (index < 0) return {};
    for (const LinkKind kind : kKinds) {
        const int32_t count = CountOf(kind);
        if (index >= count) {
            index -= count;
            continue;
        }
        UrlId url = CrawlLists::kNoUrl;
        LinkFacts facts = EntryOf(kind, index, url);
        // A fragment's number stands for its whole page, so SourcesOf would also name pages that
        // link there without the broken fragment; the uses kept with the fragment are read
        // instead.
        facts.foundOn = kind == LinkKind::Fragment
                            ? FragmentSources(BrokenFragments()[static_cast<std::size_t>(index)])
                            : SourcesOf(url);
        return facts;
    }
    return {};
}

LinkSourceSample CrawlLedger::LinkSources(LinkKind, const QString& url, int32_t max) const {
    // A link's pages are its edges whatever its kind; the count is kept, the edges are read in
    // crawl order only until the ones named are found, so that no grouping of all is made.
    const std::optional<UrlId> id = lists_.Find(url.toStdString());
    // A URL may have a number and still lie past the end of perUrl_; it then has no sources to
    // give.
    if (!id || *id >= perUrl_.size()) return {};
    LinkSourceSample sample{perUrl_[*id].linkedFrom, {}};
    // A negative `max` names none. With a count of 3 and a `max` of 5 it is 3, so the scan ends at
    // the third matching edge instead of running through the rest.
    const auto named = static_cast<std::size_t>(std::clamp(max, 0, sample.count));
    for (auto edge = edges_.begin(); edge != edges_.end() && sample.first.size() < named; ++edge)
        if (edge->target == *id)
            sample.first.push_back({lists_.QText(edge->page), LinkTextOf(*edge)});
    return sample;
}

// Groups the edges by target with a counting sort: the sources of `url` are the places in edges_
// held from firstOf[url] up to, not including, firstOf[url + 1]. SourcesOf calls it before each
// read, and it returns at once while the sum of the sizes is unchanged.
void CrawlLedger::MakeSources() const {
    const std::size_t madeAt = edges_.size() + lists_.failed().size() + lists_.outbound().size();
    if (sources_.madeAt == madeAt) return;
    // Just the targets that are listed get a group, so edges to other URLs take no room. Fragments
    // are passed over as they carry their own uses.
    std::vector<bool> wanted(lists_.UrlCount());
    for (const LinkKind kind : kKinds)
        for (int32_t i = 0; kind != LinkKind::Fragment && i < CountOf(kind); ++i) {
            UrlId url = CrawlLists::kNoUrl;
            EntryOf(kind, i, url);
            wanted[url] = true;
        }
    // Counted, summed and filled: each group's start moves to its end while it is filled, and
    // is set back after.
    std::vector<std::uint32_t>& firstOf = sources_.firstOf;
    // Counts go one place to the right, so that the sums turn them into starts. Targets 0, 1 and 2
    // with 2, 0 and 1 edges give 0, 2, 0, 1 and then 0, 2, 2, 3.
    firstOf.assign(wanted.size() + 1, 0);
    for (const Edge& edge : edges_)
        if (wanted[edge.target]) ++firstOf[edge.target + 1];
    for (std::size_t url = 1; url < firstOf.size(); ++url) firstOf[url] += firstOf[url - 1];
    sources_.edges.assign(firstOf.back(), 0);
    // Edges are taken in order, so each group keeps the order of edges_.
    for (std::size_t at = 0; at < edges_.size(); ++at)
        if (const UrlId target = edges_[at].target; wanted[target])
            sources_.edges[firstOf[target]++] = static_cast<std::uint32_t>(at);
    // In the example filling leaves 2, 2, 3, 3; the shift to the right gives 2, 2, 2, 3, and the
    // zero in front restores 0, 2, 2, 3. The ranges overlap, hence the copy from the back.
    std::copy_backward(firstOf.begin(), firstOf.end() - 1, firstOf.end());
    firstOf.front() = 0;
    sources_.madeAt = madeAt;
}

std::vector<LinkSource> CrawlLedger::SourcesOf(UrlId url) const {
    MakeSources();
    std::vector<LinkSource> sources;
    // A URL interned after the groups were made has no bounds in them yet.
    if (url + 1 >= sources_.firstOf.size()) return sources;
    // For a URL without a group both bounds are equal, and the result is empty.
    for (std::uint32_t at = sources_.firstOf[url]; at < sources_.firstOf[url + 1]; ++at) {
        const Edge& edge = edges_[sources_.edges[at]];
        sources.push_back({lists_.QText(edge.page), LinkTextOf(edge)});
    }
    return sources;
}

}  // namespace tarnwick
