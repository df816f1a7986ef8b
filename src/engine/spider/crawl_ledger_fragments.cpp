// The ledger's check of fragments: the links page#name whose page has no element of that id
// nor an a of that name.

#include <map>
#include <unordered_map>

#include "engine/http/http_response.h"
#include "engine/spider/crawl_ledger.h"

namespace tarnwick {

namespace {

// The anchors are kept as names each followed by '\n'.
bool HasAnchor(const QString& anchors, const QString& name) {
    const QString line = name + u'\n';
    return anchors.startsWith(line) || anchors.contains(u'\n' + line);
}

}  // namespace

void CrawlLedger::AddFragmentLink(UrlId target, UrlId page, std::string_view fragment,
                                  std::string_view text) {
    fragments_.uses.push_back({target, page, Intern(fragment), Intern(text)});
}

const std::vector<CrawlLedger::FragmentLinks::Broken>& CrawlLedger::BrokenFragments() const {
    const std::size_t foundAt = fragments_.uses.size() + pages_.size();
    if (fragments_.foundAt == foundAt) return fragments_.broken;
    fragments_.foundAt = foundAt;
    fragments_.broken.clear();
    if (fragments_.uses.empty()) return fragments_.broken;
    // Only a page read well is judged: its anchors, by its URL.
    static const QString kNone;
    std::unordered_map<UrlId, std::pair<const QString*, int32_t>> read;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (!IsSuccess(pages_[i].status)) continue;
        const auto extras = pageExtras_.find(i);
        read[pages_[i].url] = {extras != pageExtras_.end() ? &extras->second.anchors : &kNone,
                               pages_[i].status};
    }
    std::map<std::pair<UrlId, TextId>, std::size_t> placeOf;
    for (const FragmentLinks::Use& use : fragments_.uses) {
        const auto page = read.find(use.target);
        if (page == read.end() || HasAnchor(*page->second.first, TextOf(use.fragment))) continue;
        const auto [place, added] =
            placeOf.try_emplace({use.target, use.fragment}, fragments_.broken.size());
        if (added) fragments_.broken.push_back({use.target, use.fragment, page->second.second, {}});
        // A page's links come together: its further links so are the same source.
        std::vector<FragmentLinks::Use>& uses = fragments_.broken[place->second].uses;
        if (uses.empty() || uses.back().page != use.page) uses.push_back(use);
    }
    return fragments_.broken;
}

std::vector<LinkSource> CrawlLedger::FragmentSources(const FragmentLinks::Broken& broken) const {
    std::vector<LinkSource> sources;
    for (const FragmentLinks::Use& use : broken.uses)
        sources.push_back({lists_.QText(use.page), TextOf(use.text)});
    return sources;
}

}  // namespace tarnwick
