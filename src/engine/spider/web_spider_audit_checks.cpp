// The canonical and hreflang targets on the crawl's domain that the crawl did not read, each
// checked once by GET under its host's robots.txt once the crawl has ended. An HTML answer is
// read on the worker like a page, but only its head's noindex, canonical and alternates are
// kept: the target becomes no page of the crawl, so the window's lists do not change.

#include <QSet>

#include "common/utf8_text.h"
#include "engine/http/network_reason.h"
#include "engine/spider/web_spider.h"

namespace tarnwick {

namespace {

// What the audit needs of a target's head; the rest of the page is dropped on the worker.
void ReadTargetHead(const WebUrl& url, Fetched& fetched) {
    HttpResponse& response = fetched.response;
    if (!IsSuccess(response.status) || !IsHtmlType(response.contentType)) return;
    PageRead read = ReadPage(url, response.contentType, response.body);
    PageRead head;
    head.canonical = std::move(read.canonical);
    head.noindex = read.noindex;
    head.audit.hreflang = std::move(read.audit.hreflang);
    fetched.page = std::move(head);
    std::string().swap(response.body);
}

}  // namespace

void WebSpider::QueueAuditTargets() {
    if (!settings_.checkAuditTargets || crawl_->targetsQueued || !crawl_->domain) return;
    crawl_->targetsQueued = true;
    QSet<QString> read;
    std::vector<QString> named;
    for (int32_t i = 0; i < crawl_->ledger.PageFactCount(); ++i) {
        const PageFacts page = crawl_->ledger.PageFactAt(i);
        read.insert(page.url);
        if (!page.audit.canonicalOffSite) named.push_back(page.canonical);
        for (const HreflangLink& alternate : page.audit.hreflang)
            if (!alternate.offSite) named.push_back(alternate.url);
    }
    for (const QString& url : named)
        if (!read.contains(url)) QueueAuditTarget(url);
}

void WebSpider::QueueAuditTarget(const QString& url) {
    const std::optional<WebUrl> web = url.isEmpty() ? std::nullopt : ParseWebUrl(url.toStdString());
    if (!web || !crawl_->domain->Contains(*web)) return;
    const CrawlLists::UrlId id = crawl_->lists.Intern(web->text);
    if (!crawl_->targetAt.emplace(id, crawl_->targets.size()).second) return;
    crawl_->targets.push_back(
        TargetFacts{url, -1, QString::fromLatin1(kNotChecked), {}, {}, {}, {}});
    CheckQueue::Job job{id, id, FetchRequest::Method::Get, false, {}};
    job.target = true;
    checker_.Queue(CheckHostOf(*web), std::move(job));
}

Fetcher::Ticket WebSpider::StartTargetFetch(const WebUrl& url) {
    FetchRequest request;
    request.url = url.text;
    request.keep = FetchRequest::Keep::Html;
    request.ownOrigin = crawl_->domain->IsOwnOrigin(url);
    request.bodyCap = settings_.bodyCap;
    request.finish = [url](Fetched& fetched) { ReadTargetHead(url, fetched); };
    request.notBefore = crawl_->hosts.Pace(url, {}, settings_.hostDelay, settings_.hostRate);
    return fetcher_.Start(std::move(request));
}

void WebSpider::TakeTargetAnswer(const CheckQueue::Job& job, const Fetched& fetched) {
    const HttpResponse& response = fetched.response;
    TargetFacts& target = crawl_->targets[crawl_->targetAt.at(job.link)];
    if (IsRedirect(response)) {
        // Its first hop is the audit's answer: a canonical or alternate should not redirect.
        const std::optional<WebUrl> next = ParseWebUrl(response.location);
        target.redirect = next ? FromUtf8(next->text) : FromUtf8(response.location);
    }
    if (fetched.page) {
        target.noindex = fetched.page->noindex;
        target.canonical = FromUtf8(fetched.page->canonical);
        target.hreflang = fetched.page->audit.hreflang;
    }
    const bool failed = response.status == 0 || response.status >= 400;
    EndTarget(job, static_cast<int32_t>(response.status),
              failed ? AnswerReason(response) : std::string());
}

void WebSpider::EndTarget(const CheckQueue::Job& job, int32_t status, std::string_view reason) {
    TargetFacts& target = crawl_->targets[crawl_->targetAt.at(job.link)];
    target.status = status;
    target.reason = FromUtf8(reason);
    checker_.Ended(job);
}

}  // namespace tarnwick
