// The site's own sitemaps: named by the start host's robots.txt, else its /sitemap.xml, each
// read whole (gzip too) and its indexes followed, on the crawl's own domain only, within the
// protocol's limits and the crawl's own rules for what may be fetched.

#include <deque>
#include <unordered_set>

#include "common/utf8_text.h"
#include "engine/http/network_reason.h"
#include "engine/spider/sitemap_reader.h"
#include "engine/spider/web_spider.h"

namespace tarnwick {

namespace {

// An index may name indexes once: a sitemap three indexes down is not read.
constexpr int kMostIndexLevels = 2;
// However many indexes name, a crawl reads no more sitemap files than this.
constexpr std::size_t kMostSitemapFiles = 1000;

QString Counted(int count, const char* one, const char* many) {
    return QString::number(count) + u' ' + QString::fromUtf8(count == 1 ? one : many);
}

// A file can gather several problems: the reader's own text may already stand here when the counts
// of entries past the bound and of unusable ones are added, so that they read "a; b".
void AddProblem(SitemapFile& file, const QString& problem) {
    file.problem += (file.problem.isEmpty() ? QString() : QStringLiteral("; ")) + problem;
}

}  // namespace

// The sitemaps still to read, and what has been read of them.
struct WebSpider::SitemapWalk {
    struct Named {
        std::string url;
        QString listedIn;
        int level;  // 1: named by robots.txt, or /sitemap.xml
    };
    // First in, first out: the sitemaps that robots.txt names are all taken before those that
    // their indexes add. Entries may repeat; filesSeen drops the repeats as they are taken out.
    std::deque<Named> toRead;
    std::unordered_set<std::string> filesSeen;
    // Shared by all the files read, so a page that two sitemaps list gets one row, under the
    // sitemap read first.
    std::unordered_set<std::string> urlsSeen;
    SitemapsRead read;
};

std::optional<WebUrl> WebSpider::SiteStart() const {
    // Where the site was first read, its redirects followed; else the URL the crawl began with.
    if (crawl_->ledger.PageFactCount() > 0)
        return ParseWebUrl(crawl_->ledger.PageFactAt(0).url.toStdString());
    if (crawl_->lists.UrlCount() > 0) return ParseWebUrl(crawl_->lists.Text(0));
    return std::nullopt;
}

SitemapsRead WebSpider::ReadSitemaps() {
    SitemapWalk walk;
    // Without a domain SiteStart is not asked and nothing is read, which is what lets the code
    // below dereference crawl_->domain unchecked.
    const std::optional<WebUrl> start = crawl_->domain ? SiteStart() : std::nullopt;
    if (!start) return {};
    const SpiderHost& host = HostOf(*start);
    for (const std::string& named : host.rules.sitemaps())
        walk.toRead.push_back({named, FromUtf8(host.robotsUrl), 1});
    if (walk.toRead.empty()) walk.toRead.push_back({start->Origin() + "/sitemap.xml", {}, 1});
    while (!walk.toRead.empty()) {
        // Moved out first, since pop_front destroys the entry and its URL and level are still
        // needed below.
        const SitemapWalk::Named named = std::move(walk.toRead.front());
        walk.toRead.pop_front();
        const std::optional<WebUrl> url = ParseWebUrl(named.url);
        // Keyed by the parsed text, so that two spellings of one URL count once and indexes that
        // name each other come to an end; a name that does not parse is keyed as written.
        if (!walk.filesSeen.insert(url ? url->text : named.url).second) continue;
        SitemapFile file{url ? FromUtf8(url->text) : FromUtf8(named.url), named.listedIn};
        if (walk.read.files.size() >= kMostSitemapFiles)
            file.problem = QStringLiteral("not read: a crawl reads at most ") +
                           QString::number(kMostSitemapFiles) + QStringLiteral(" sitemaps");
        else if (!url)
            file.problem = QStringLiteral("not read: no http or https URL");
        else if (!crawl_->domain->Contains(*url))
            file.problem = QStringLiteral(
                "not read: on another host than the crawl's, whose own robots.txt would have to "
                "name it");
        else
            ReadSitemapFile(*url, named.level, file, walk);
        // Kept even when nothing was read, so that its problem is reported. It is added only after
        // ReadSitemapFile, which therefore counts the file in hand as one more.
        walk.read.files.push_back(std::move(file));
    }
    return std::move(walk.read);
}

void WebSpider::ReadSitemapFile(const WebUrl& url, int level, SitemapFile& file,
                                SitemapWalk& walk) {
    // On failure FetchSitemap has already written the reason to file.problem.
    const std::optional<Fetched> fetched = FetchSitemap(url, file);
    if (!fetched) return;
    const SitemapContent content = ReadSitemap(fetched->response.body);
    file.index = content.index;
    file.problem = FromUtf8(content.problem);
    // Sitemaps named by robots.txt are level 1, so indexes at levels 1 and 2 are followed. A plain
    // sitemap at level 3 still gives its pages, but an index there is only reported.
    if (content.index && level > kMostIndexLevels) {
        AddProblem(file, QStringLiteral("an index below ") + QString::number(kMostIndexLevels) +
                             QStringLiteral(" others: not followed"));
        return;
    }
    // Starts from the entries the reader passed over; those that ParseWebUrl rejects are added
    // below.
    int unusable = content.passedOver;
    int pastBound = 0;
    for (const std::string& loc : content.locs) {
        const std::optional<WebUrl> listed = ParseWebUrl(loc);
        if (!listed) {
            ++unusable;
            continue;
        }
        // Counts repeats and entries past a bound too, so it can exceed the number of rows kept.
        ++file.urlCount;
        // Files done, this one and those waiting together stay within the limit: with 10 done and
        // 988 waiting the sum is 999, so one more is queued, and the next only raises pastBound.
        if (content.index) {
            // Counted here rather than kept each as a row: indexes of 50,000 entries each
            // would otherwise fill memory with sitemaps that are never read.
            if (walk.read.files.size() + 1 + walk.toRead.size() >= kMostSitemapFiles)
                ++pastBound;
            else
                walk.toRead.push_back({listed->text, file.url, level + 1});
            continue;
        }
        // The size is tested before the insert, so the set stops growing at maxKnownUrls; later
        // URLs still count in urlCount but get no row.
        if (walk.urlsSeen.size() >= settings_.maxKnownUrls ||
            !walk.urlsSeen.insert(listed->text).second)
            continue;
        walk.read.urls.push_back(
            SitemapUrl{FromUtf8(listed->text), file.url, crawl_->domain->Contains(*listed),
                       crawl_->lists.Known(listed->text), InScope(listed->text)});
    }
    if (pastBound > 0)
        AddProblem(
            file,
            Counted(pastBound, "sitemap", "sitemaps") +
                QStringLiteral(" past the %1 that a crawl reads: not read").arg(kMostSitemapFiles));
    if (unusable > 0)
        AddProblem(file, Counted(unusable, "entry", "entries") +
                             QStringLiteral(" without an http or https <loc> passed over"));
}

std::optional<Fetched> WebSpider::FetchSitemap(WebUrl url, SitemapFile& file) {
    for (int hop = 0;; ++hop) {
        // Asked anew at each hop, since a redirect can lead to a path or host under other
        // robots.txt rules.
        const Fetching fetching = FetchingOf(url, HostOf(url));
        if (fetching == Fetching::Disallowed || fetching == Fetching::HostUnreadable) {
            file.problem =
                fetching == Fetching::Disallowed
                    ? QStringLiteral("not read: robots.txt disallows ") + FromUtf8(url.text)
                    : QStringLiteral("not read: robots.txt could not be read");
            return std::nullopt;
        }
        // When the cache gives nothing after all, this stays empty and the request below is made
        // instead.
        std::optional<HttpResponse> cached =
            fetching == Fetching::Cache ? cache_.Read(url.text) : std::nullopt;
        Fetched fetched;
        if (cached) {
            fetched.response = std::move(*cached);
        } else {
            FetchRequest request;
            request.url = url.text;
            request.keep = FetchRequest::Keep::Any;
            request.bodyCap = kMostSitemapBytes;
            request.notBefore = crawl_->hosts.Pace(url, {});
            fetched = AwaitFetch(url, fetcher_.Start(std::move(request)));
        }
        const HttpResponse& response = fetched.response;
        file.status = static_cast<int32_t>(response.status);
        if (IsSuccess(response.status)) {
            // A body cut off at bodyCap would pass for a shorter sitemap, so it is refused whole.
            if (!response.truncated) return fetched;
            file.problem = QStringLiteral("not read: larger than ") +
                           QString::number(kMostSitemapBytes >> 20) + QStringLiteral(" MiB");
            return std::nullopt;
        }
        const std::optional<WebUrl> next =
            IsRedirect(response) ? ParseWebUrl(response.location) : std::nullopt;
        // `hop` is the number of redirects already followed: with maxRedirects at 5, those met at
        // hops 0 to 4 are followed and one at hop 5 is refused. A redirect without a usable target
        // is reported by its status.
        if (!next || !crawl_->domain->Contains(*next) || hop >= settings_.maxRedirects) {
            file.problem =
                QStringLiteral("not read: ") +
                (next ? QStringLiteral("redirects off the crawl's domain or too often, to ") +
                            FromUtf8(next->text)
                 : response.status == 0
                     ? FromUtf8(response.error)
                     : QStringLiteral("answered ") + FromUtf8(StatusText(response.status)));
            return std::nullopt;
        }
        // Only the local copy moves on: file.url stays the URL that was named, while file.status
        // is that of the last answer.
        url = *next;
    }
}

}  // namespace tarnwick
