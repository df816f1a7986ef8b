#pragma once

// The facts of a crawl beside its lists (CrawlFacts): each page read, and for each link that is
// broken, leaves the domain, was redirected, checked or never fetched, every page that links to
// it with the link's text. Kept compactly: URLs by their number in CrawlLists, one 12-byte edge
// per page and URL it links to, with its link's text in LinkTexts, none to a page already read
// well (only counted), in blocks that never move; the lists of sources are made when read.

#include <QString>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/crawl_facts.h"
#include "engine/http/status_policy.h"
#include "engine/spider/crawl_lists.h"
#include "engine/spider/link_texts.h"
#include "engine/spider/text_ids.h"

namespace tarnwick {

class CrawlLedger : public CrawlFacts {
public:
    using UrlId = CrawlLists::UrlId;
    // The numbers of a page's PageAudit, as a page keeps them.
    struct AuditCounts {
        int32_t h1Count, imagesWithoutAlt, imagesWithEmptyAlt, nofollowLinks, words;
        bool nofollow, canonicalOffSite;
    };

    explicit CrawlLedger(const CrawlLists& lists) : lists_(lists) {}
    void Clear();

    // `page` links to `target` with `text`; a page counts once for each URL it links to, and
    // false is given for its further links to the same URL.
    bool AddSource(UrlId target, UrlId page, std::string_view text);
    // Brings what AddSource reads of `target` into the cache ahead of it.
    void Prefetch(UrlId target) const {
        if (target < perUrl_.size()) __builtin_prefetch(&perUrl_[target]);
    }
    // The link distance of a URL from the start; a URL never linked to (the user's own) is 0.
    void SetDepth(UrlId url, int32_t depth);
    int32_t Depth(UrlId url) const;

    // The page `url` read, with its facts but for the URL and the pages that link to it.
    void AddPage(UrlId url, const PageFacts& facts);
    // The URL `url` answered with a type other than HTML: a file, with the pages that link to it.
    void AddFile(UrlId url, int32_t status, int64_t bytes, std::string_view contentType);
    void AddRedirect(UrlId url, int32_t status, UrlId target);
    // Each of these lists a URL once; false when it was listed already.
    bool AddBlocked(UrlId url);
    bool AddMalformed(UrlId reference, std::string_view reason);
    // A link of the site that looks like a spider trap's, with why it is not followed.
    bool AddNotFollowed(UrlId url, std::string_view reason);
    bool AddResource(UrlId url);
    // `page` links to the part `fragment` of `target` (page#name) with `text`; given only by a
    // check of fragments. A link to a page that is not read, or not read well, is not judged.
    void AddFragmentLink(UrlId target, UrlId page, std::string_view fragment,
                         std::string_view text);
    // The answer of a resource's or an outbound link's check and how it counts: from a request,
    // or from the answers kept from earlier crawls.
    enum class Answer { Fetched, Remembered };
    void SetCheck(UrlId url, int32_t status, std::string_view reason, LinkVerdict verdict,
                  Answer answer = Answer::Fetched);
    // How a failed page counts where it is not broken: accepted, or suspect.
    void JudgeFailure(UrlId url, LinkVerdict verdict);

    SharedPageText LastPageText(PageTextKind part) const override;
    int32_t PageFactCount() const override { return static_cast<int32_t>(pages_.size()); }
    PageFacts PageFactAt(int32_t index) const override;
    int32_t LinkFactCount() const override;
    LinkFacts LinkFactAt(int32_t index) const override;
    LinkSourceSample LinkSources(LinkKind kind, const QString& url, int32_t max) const override;

private:
    using TextId = std::uint32_t;  // of a reason or a content type, which repeat
    struct Edge {
        UrlId target;
        UrlId page;
        LinkTexts::Handle text;
    };
    struct PerUrl {
        UrlId lastPage = CrawlLists::kNoUrl;  // the last page that linked to it
        int32_t linkedFrom = 0;
        int32_t depth = 0;
        bool blocked = false;
        bool malformed = false;
        bool notFollowed = false;
        bool read = false;  // a page read with a 2xx answer
        bool redirected = false;
        bool checked = false;  // a resource or an outbound link, checked or to be
    };
    struct Redirect {
        UrlId url;
        int32_t status;
        UrlId target;
    };
    struct Check {
        int32_t status = -1;
        TextId reason = 0;
        LinkVerdict verdict = LinkVerdict::Working;
        bool remembered = false;
    };
    struct Listed {
        UrlId url;
        TextId reason;
    };
    struct File {
        UrlId url;
        int32_t status;
        TextId contentType;
        int64_t bytes;
    };
    // A page's texts are kept as one UTF-8 text in blocks, its title, keywords, description,
    // canonical URL and first h1 one after the other: no string and no allocation of its own.
    // Its content type and lang, which most pages share, are shared texts.
    struct Page {
        UrlId url;
        int32_t status, depth, responseMs, ttfbMs, linksOut;
        int64_t bytes;
        bool noindex, hasBody, h1IsTitle;
        AuditCounts audit;
        TextId contentType, lang;
        std::array<std::uint32_t, 4> ends;  // of the first four texts in `texts`
        LinkTexts::Handle texts;
    };
    // The pages' texts, which outlive a Clear for the lists that show them by reference.
    struct PageTextStore final : SharedTexts {
        LinkTexts texts;
        std::string_view Text(uint32_t handle) const override { return texts.View(handle); }
    };
    // What few pages have (alternates, mixed content, anchors: given only when a check of
    // fragments asks for them), by page index.
    struct PageExtras {
        std::vector<HreflangLink> hreflang;
        std::vector<QString> insecureResources;
        QString anchors;
    };

    // The links that name a part of a page, and those of them whose page has no such part,
    // each page and fragment once with the uses of every page that links so.
    struct FragmentLinks {
        struct Use {
            UrlId target, page;
            TextId fragment, text;
        };
        struct Broken {
            UrlId target;
            TextId fragment;
            int32_t status;
            std::vector<Use> uses;
        };
        std::vector<Use> uses;
        mutable std::vector<Broken> broken;
        mutable std::size_t foundAt = SIZE_MAX;
    };

    // The link facts of the kinds the ledger lists itself, each in the order found.
    struct Listings {
        std::vector<Redirect> redirects;
        std::vector<Listed> blocked;
        std::vector<Listed> malformed;
        std::vector<File> files;
        std::vector<Listed> notFollowed;
        std::vector<UrlId> resources;
    };
    // The edges to the URLs that link facts are about, grouped by target in crawl order, made
    // when sources are first read after a change: the numbers of the edges, 4 bytes each, with
    // where each URL's group begins.
    struct SourceGroups {
        std::vector<std::uint32_t> firstOf;  // by URL number, and one past the last
        std::vector<std::uint32_t> edges;
        std::size_t madeAt = SIZE_MAX;
    };

    PerUrl& At(UrlId url);
    // The broken fragments, found again after pages or links were added.
    const std::vector<FragmentLinks::Broken>& BrokenFragments() const;
    std::vector<LinkSource> FragmentSources(const FragmentLinks::Broken& broken) const;
    // Whether a link fact is, or may yet be, about a URL, so that the edges to it are kept with
    // their texts: all but a page read well that is nothing else too. A URL not read yet may
    // still fail; a kind of link fact that needs the pages linking to it is added here.
    static bool KeepsEdges(const PerUrl& url);
    // Notes whether edges to `url` still go at the sweep, after one of its flags changed: the
    // sweep reads that bit, a few kilobytes for the whole crawl, rather than each target's entry.
    void JudgeEdges(UrlId url);
    // Drops the edges to pages read since the last sweep that no link fact is about: in a crawl
    // of a large site most links lead to pages that are read, and their edges are no longer
    // needed once they are. Their texts' room is taken back once it is most of the texts'.
    void SweepEdges();
    void CompactTexts();
    TextId Intern(std::string_view text);
    const QString& TextOf(TextId id) const { return texts_[id]; }
    QString LinkTextOf(const Edge& edge) const;
    std::vector<LinkSource> SourcesOf(UrlId url) const;
    // Groups the edges of the URLs that link facts are about, once after each change.
    void MakeSources() const;
    // The link facts of one kind: how many, and entry `index` without its sources, with the
    // number of its URL.
    int32_t CountOf(LinkKind kind) const;
    LinkFacts EntryOf(LinkKind kind, int32_t index, UrlId& url) const;
    // Each fills in `facts` for one kind and gives the URL they are about.
    UrlId FailedEntry(const CrawlLists::Failure& failure, LinkFacts& facts) const;
    UrlId CheckedEntry(UrlId url, LinkFacts& facts) const;
    UrlId RedirectEntry(const Redirect& redirect, LinkFacts& facts) const;
    UrlId ListedEntry(const Listed& listed, LinkFacts& facts) const;
    UrlId FileEntry(const File& file, LinkFacts& facts) const;
    UrlId FragmentEntry(const FragmentLinks::Broken& broken, LinkFacts& facts) const;

    const CrawlLists& lists_;
    std::deque<PerUrl> perUrl_;
    std::vector<std::uint64_t> dropsEdges_;  // a bit a URL: its edges go at the sweep
    std::deque<Edge> edges_;
    LinkTexts linkTexts_;
    int32_t readSinceSweep_ = 0;
    TextIdMap<TextId> textIds_;
    std::vector<QString> texts_;
    std::deque<Page> pages_;
    std::shared_ptr<PageTextStore> pageTexts_ = std::make_shared<PageTextStore>();
    std::unordered_map<std::size_t, PageExtras> pageExtras_;
    Listings listings_;
    std::unordered_map<UrlId, Check> checks_;
    std::unordered_map<UrlId, LinkVerdict> failureVerdicts_;  // of failures that are not broken
    FragmentLinks fragments_;
    mutable SourceGroups sources_;
};

}  // namespace tarnwick
