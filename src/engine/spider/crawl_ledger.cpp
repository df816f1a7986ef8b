/*
 * Records what a crawl finds as compact rows and rebuilds full facts from them on request.
 * AddSource counts the pages that link to a URL and keeps an edge for each while a link fact may
 * need it. The other Add methods set flags on the URL, and JudgeEdges turns those into one bit
 * that SweepEdges reads to drop edges in bulk. Page texts lie end to end in a store of their own,
 * cut apart again by PageFactAt. Changes that make the grouped sources stale set sources_.madeAt
 * to SIZE_MAX.
 */
#include "engine/spider/crawl_ledger.h"

#include <QStringEncoder>
#include <algorithm>
#include <utility>

#include "common/utf8_text.h"
#include "engine/http/http_response.h"

namespace tarnwick {

namespace {

// Filled by position, so the order must follow the fields of AuditCounts: two swapped counts would
// still compile.
CrawlLedger::AuditCounts AuditCountsOf(const PageAudit& audit) {
    return {audit.h1Count, audit.imagesWithoutAlt, audit.imagesWithEmptyAlt, audit.nofollowLinks,
            audit.words,   audit.nofollow,         audit.canonicalOffSite};
}

// The way back from AuditCountsOf; a count added to one has to be added to the other.
void SetAudit(const CrawlLedger::AuditCounts& counts, PageAudit& audit) {
    audit.h1Count = counts.h1Count;
    audit.imagesWithoutAlt = counts.imagesWithoutAlt;
    audit.imagesWithEmptyAlt = counts.imagesWithEmptyAlt;
    audit.nofollowLinks = counts.nofollowLinks;
    audit.words = counts.words;
    audit.nofollow = counts.nofollow;
    audit.canonicalOffSite = counts.canonicalOffSite;
}

// `text` in UTF-8 as QString::toUtf8 writes it, appended to `out`, which has room for three
// bytes a unit. A text with a surrogate goes the long way: a lone one is "?" there.
void AppendUtf8(std::string& out, QStringView text) {
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); })) {
        out += text.toUtf8().toStdString();
        return;
    }
    const std::size_t at = out.size();
    // Sized for the worst case first, as the encoder writes straight into the buffer, then cut to
    // the bytes written: "é" gets 3 and uses 2.
    out.resize(at + 3 * static_cast<std::size_t>(text.size()));
    QStringEncoder utf8(QStringEncoder::Utf8);
    const char* end = utf8.appendToBuffer(out.data() + at, text);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

// Pages read between two sweeps of the edges: a sweep reads every edge, so it runs seldom
// enough to cost little and often enough that few dead edges are held.
constexpr int32_t kPagesPerSweep = 1024;
// Below this the room of dropped texts is not worth a copy of the others.
constexpr std::size_t kCompactFrom = std::size_t{1} << 20;

}  // namespace

void CrawlLedger::Clear() {
    perUrl_.clear();
    dropsEdges_.clear();
    edges_.clear();
    linkTexts_.Clear();
    readSinceSweep_ = 0;
    textIds_.clear();
    texts_.clear();
    pages_.clear();
    // A new store, not an emptied one: texts handed out by LastPageText share the old one and must
    // stay readable.
    pageTexts_ = std::make_shared<PageTextStore>();
    pageExtras_.clear();
    fragments_ = {};
    listings_ = {};
    checks_.clear();
    failureVerdicts_.clear();
    sources_ = {};
}

// Grows the table to reach `url`; the entries between get the defaults, unread and at depth 0.
// Growing a deque at its end leaves references to earlier entries valid.
CrawlLedger::PerUrl& CrawlLedger::At(UrlId url) {
    if (url >= perUrl_.size()) perUrl_.resize(static_cast<std::size_t>(url) + 1);
    return perUrl_[url];
}

// Gives equal texts one number, for good until Clear. The first text that is not empty gets 1, as
// 0 is held for the empty one.
CrawlLedger::TextId CrawlLedger::Intern(std::string_view text) {
    if (texts_.empty()) texts_.emplace_back();  // 0: no text
    if (text.empty()) return 0;
    // Link texts repeat ("Next", "Home"): most are found without making a string.
    if (const auto found = textIds_.find(text); found != textIds_.end()) return found->second;
    const auto id = static_cast<TextId>(texts_.size());
    textIds_.emplace(std::string(text), id);
    texts_.push_back(FromUtf8(text));
    return id;
}

bool CrawlLedger::AddSource(UrlId target, UrlId page, std::string_view text) {
    PerUrl& entry = At(target);
    // Only the last page is remembered, so all links of one page must be added before those of the
    // next: pages 5, 6, 5 linking here would count as three.
    if (entry.lastPage == page) return false;
    entry.lastPage = page;
    ++entry.linkedFrom;
    // The count above goes on even when no edge is kept, so linkedFrom does not depend on sweeps.
    // The text is stored only along with an edge.
    if (KeepsEdges(entry)) edges_.push_back({target, page, linkTexts_.Add(text)});
    return true;
}

bool CrawlLedger::KeepsEdges(const PerUrl& url) {
    return !url.read || url.redirected || url.blocked || url.malformed || url.checked;
}

// To be called after a change to any flag that KeepsEdges reads, or the sweep goes by an old bit.
// URL 130 has bit 2 of word 2. The bit can be cleared again, when a page read well turns out to
// redirect, say, but edges already swept do not come back.
void CrawlLedger::JudgeEdges(UrlId url) {
    const std::size_t word = url / 64;
    if (word >= dropsEdges_.size()) dropsEdges_.resize(word + 1);
    const std::uint64_t bit = std::uint64_t{1} << (url % 64);
    if (KeepsEdges(At(url)))
        dropsEdges_[word] &= ~bit;
    else
        dropsEdges_[word] |= bit;
}

QString CrawlLedger::LinkTextOf(const Edge& edge) const {
    return FromUtf8(linkTexts_.View(edge.text));
}

void CrawlLedger::AddPage(UrlId url, const PageFacts& facts) {
    // No more edges to it are kept from now on; those found before go at the next sweep.
    At(url).read = IsSuccess(facts.status);
    JudgeEdges(url);
    // Only pages read well count towards a sweep, since they are what makes edges needless. The
    // bit is set before, so a sweep started here drops this page's edges too.
    if (At(url).read && ++readSinceSweep_ >= kPagesPerSweep) SweepEdges();
    Page page{url,
              facts.status,
              facts.depth,
              facts.responseMs,
              facts.ttfbMs,
              facts.linksOut,
              facts.bytes,
              facts.noindex,
              facts.hasBody,
              false,
              AuditCountsOf(facts.audit),
              Intern(facts.contentType.toStdString()),
              Intern(facts.audit.lang.toStdString()),
              {},
              LinkTexts::kEmpty};
    // Most pages' h1 is their title: the two share one text.
    page.h1IsTitle = facts.audit.h1Count > 0 && facts.audit.h1 == facts.title;
    const QString noH1;
    // The order is a contract: PageFactAt reads these by position, and LastPageText takes the
    // kind's value as the index.
    const QString* parts[] = {&facts.title, &facts.keywords, &facts.description, &facts.canonical,
                              page.h1IsTitle ? &noH1 : &facts.audit.h1};
    std::size_t room = 0;
    for (const QString* part : parts) room += 3 * static_cast<std::size_t>(part->size());
    std::string texts;
    // Room for the worst case of all parts, so that the appends do not move the text.
    texts.reserve(room);
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        AppendUtf8(texts, *parts[i]);
        // Ends are offsets into the joined text: a title of 4 bytes, no keywords and a description
        // of 2 give 4, 4, 6. The h1 needs none, as it runs to the end of the text.
        if (i < page.ends.size()) page.ends[i] = static_cast<std::uint32_t>(texts.size());
    }
    page.texts = pageTexts_->texts.Add(texts);
    const PageAudit& audit = facts.audit;
    // The key is the index the page is about to get, so this has to come before the push_back.
    if (!audit.hreflang.empty() || !audit.insecureResources.empty() || !audit.anchors.isEmpty())
        pageExtras_[pages_.size()] = {audit.hreflang, audit.insecureResources, audit.anchors};
    pages_.push_back(std::move(page));
}

void CrawlLedger::SetDepth(UrlId url, int32_t depth) { At(url).depth = depth; }

// Does not grow the table as At would: a URL past its end has depth 0.
int32_t CrawlLedger::Depth(UrlId url) const {
    return url < perUrl_.size() ? perUrl_[url].depth : 0;
}

void CrawlLedger::SweepEdges() {
    readSinceSweep_ = 0;
    std::size_t kept = 0;
    // Edges move down in place and keep their order. A target beyond the bit table was never
    // judged, so its edges stay.
    for (const Edge& edge : edges_) {
        const std::size_t word = edge.target / 64;
        const bool drops =
            word < dropsEdges_.size() && (dropsEdges_[word] >> (edge.target % 64) & 1) != 0;
        if (!drops) edges_[kept++] = edge;
    }
    edges_.resize(kept);
    // The groups hold edge numbers, which the move has just changed.
    sources_.madeAt = SIZE_MAX;
    CompactTexts();
}

void CrawlLedger::CompactTexts() {
    if (linkTexts_.Bytes() < kCompactFrom) return;
    // With 3 MB held, 2.1 MB still wanted leaves the texts in place, while 1.9 MB has them moved.
    std::size_t wanted = 0;
    for (const Edge& edge : edges_) wanted += LinkTexts::BytesOf(linkTexts_.View(edge.text));
    // Moved only once a third of the room is dropped texts, so that each byte is moved a few
    // times at most however long the crawl.
    if (2 * linkTexts_.Bytes() < 3 * wanted) return;
    // Each edge takes the new handle of its text. Edges are the only holders of handles into
    // linkTexts_; any other would have to be renewed here too.
    linkTexts_.KeepOnly([this](const auto& keep) {
        for (Edge& edge : edges_) edge.text = keep(edge.text);
    });
}

// Leaves the `read` flag alone, so a file's URL keeps its edges and the pages linking to it can be
// listed. A second call for the same URL lists it twice.
void CrawlLedger::AddFile(UrlId url, int32_t status, int64_t bytes, std::string_view contentType) {
    listings_.files.push_back({url, status, Intern(contentType), bytes});
    sources_.madeAt = SIZE_MAX;
}

void CrawlLedger::AddRedirect(UrlId url, int32_t status, UrlId target) {
    // Set before JudgeEdges, which reads it: the edges to the redirecting URL are kept, while its
    // target is judged by its own flags.
    At(url).redirected = true;
    JudgeEdges(url);
    listings_.redirects.push_back({url, status, target});
    sources_.madeAt = SIZE_MAX;
}

bool CrawlLedger::AddBlocked(UrlId url) {
    if (std::exchange(At(url).blocked, true)) return false;
    JudgeEdges(url);
    listings_.blocked.push_back({url, Intern("blocked by robots.txt")});
    sources_.madeAt = SIZE_MAX;
    return true;
}

bool CrawlLedger::AddMalformed(UrlId reference, std::string_view reason) {
    // The exchange sets the flag and gives its old value in one step; a second call leaves the
    // first reason in place.
    if (std::exchange(At(reference).malformed, true)) return false;
    JudgeEdges(reference);
    listings_.malformed.push_back({reference, Intern(reason)});
    sources_.madeAt = SIZE_MAX;
    return true;
}

bool CrawlLedger::AddNotFollowed(UrlId url, std::string_view reason) {
    // KeepsEdges does not read this flag, so there is no bit to judge again.
    if (std::exchange(At(url).notFollowed, true)) return false;
    listings_.notFollowed.push_back({url, Intern(reason)});
    sources_.madeAt = SIZE_MAX;
    return true;
}

bool CrawlLedger::AddResource(UrlId url) {
    // Until SetCheck fills it, the entry has status -1 and counts as working. SetCheck makes
    // entries too, so a URL it has seen first is not listed as a resource here.
    const auto [_, inserted] = checks_.try_emplace(url);
    if (!inserted) return false;
    At(url).checked = true;
    JudgeEdges(url);
    listings_.resources.push_back(url);
    sources_.madeAt = SIZE_MAX;
    return true;
}

void CrawlLedger::SetCheck(UrlId url, int32_t status, std::string_view reason, LinkVerdict verdict,
                           Answer answer) {
    At(url).checked = true;
    JudgeEdges(url);
    // Replaces an earlier answer, or makes the entry for an outbound link, which AddResource has
    // not listed.
    checks_[url] = Check{status, Intern(reason), verdict, answer == Answer::Remembered};
}

void CrawlLedger::JudgeFailure(UrlId url, LinkVerdict verdict) {
    // No entry means broken, so a verdict of broken removes any milder one given before.
    if (verdict == LinkVerdict::Broken)
        failureVerdicts_.erase(url);
    else
        failureVerdicts_[url] = verdict;
}

SharedPageText CrawlLedger::LastPageText(PageTextKind part) const {
    if (pages_.empty()) return {};
    const Page& page = pages_.back();
    const auto at = static_cast<std::size_t>(part);
    // `part` must be one of the first four texts, as the h1 has no end stored. With ends 4, 4, 6
    // the third begins at 4 and is 2 bytes long.
    const std::uint32_t begin = at == 0 ? 0 : page.ends[at - 1];
    return {pageTexts_, page.texts, begin, page.ends[at] - begin};
}

PageFacts CrawlLedger::PageFactAt(int32_t index) const {
    // An index out of range gives empty facts rather than failing.
    if (index < 0 || index >= PageFactCount()) return {};
    const Page& page = pages_[static_cast<std::size_t>(index)];
    PageFacts facts;
    facts.url = lists_.QText(page.url);
    facts.status = page.status;
    facts.depth = page.depth;
    facts.responseMs = page.responseMs;
    facts.ttfbMs = page.ttfbMs;
    facts.bytes = page.bytes;
    const std::string_view texts = pageTexts_->texts.View(page.texts);
    const auto part = [&](std::size_t i) {
        const std::size_t begin = i == 0 ? 0 : page.ends[i - 1];
        const std::size_t end = i < page.ends.size() ? page.ends[i] : texts.size();
        return FromUtf8(texts.substr(begin, end - begin));
    };
    facts.contentType = TextOf(page.contentType);
    facts.title = part(0);
    facts.keywords = part(1);
    facts.description = part(2);
    facts.canonical = part(3);
    facts.noindex = page.noindex;
    facts.hasBody = page.hasBody;
    SetAudit(page.audit, facts.audit);
    // The title must be filled in by now: an h1 equal to it was stored as an empty text.
    facts.audit.h1 = page.h1IsTitle ? facts.title : part(4);
    facts.audit.lang = TextOf(page.lang);
    if (const auto extras = pageExtras_.find(static_cast<std::size_t>(index));
        extras != pageExtras_.end()) {
        facts.audit.hreflang = extras->second.hreflang;
        facts.audit.insecureResources = extras->second.insecureResources;
        facts.audit.anchors = extras->second.anchors;
    }
    facts.linksOut = page.linksOut;
    // Read from the table now, not kept with the page, so that links found after the page was read
    // count too.
    facts.linkedFrom = page.url < perUrl_.size() ? perUrl_[page.url].linkedFrom : 0;
    return facts;
}

}  // namespace tarnwick
