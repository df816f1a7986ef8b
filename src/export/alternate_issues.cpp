/*
 * Judges a page's canonical and hreflang targets and words each problem as a plain sentence, an
 * empty string meaning none. CanonicalProblem and HreflangProblem both ask HeadAt for what the
 * target says of itself. HeadAt looks among the crawled pages first, then among the targets
 * checked after the crawl, and otherwise lets WhyNoPage word a reason from the link records. A
 * Head borrows its alternates from the IssueContext, which must outlive it.
 */
#include "export/alternate_issues.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace tarnwick {

namespace {

// What the crawl found at `url` when it is no page read: why it is no page to point at.
QString WhyNoPage(const QString& url, const IssueContext& context) {
    const auto link = context.linkAt.constFind(url);
    if (link == context.linkAt.cend()) return url + QStringLiteral(" was not crawled");
    const LinkSummary& found = context.links[static_cast<std::size_t>(*link)];
    switch (found.kind) {
        case LinkKind::Redirect:
            return url + QStringLiteral(" redirects to ") + found.target;
        case LinkKind::Blocked:
            return url + QStringLiteral(" is disallowed by robots.txt");
        case LinkKind::NotFollowed:
            return url + QStringLiteral(" was not followed");
        default:
            return url + QStringLiteral(" fails");
    }
}

// Why the check after the crawl found no page at `url`; empty when it answered one.
QString WhyTargetFails(const TargetFacts& target) {
    // A negative status means no answer was recorded, and the reason then tells a check that was
    // not made from one that was refused. The redirect is tested before the status, so a target
    // with a redirect is reported as redirecting even if its status is 200.
    const QString& url = target.url;
    if (target.status < 0)
        return target.reason == QLatin1StringView(kNotChecked)
                   ? url + QStringLiteral(" was not checked")
                   : url + QStringLiteral(" was not fetched: ") + target.reason;
    if (!target.redirect.isEmpty()) return url + QStringLiteral(" redirects to ") + target.redirect;
    if (target.status >= 200 && target.status < 300) return {};
    // With no reason recorded the number stands in: status 404 gives "fails: status 404".
    return url + QStringLiteral(" fails: ") +
           (target.reason.isEmpty() ? QStringLiteral("status %1").arg(target.status)
                                    : target.reason);
}

// What a URL of the site says of itself, read as a page of the crawl or by its check after.
struct Head {
    bool noindex = false;
    QString canonical;
    // Not owned. HeadAt sets it in every Head it returns, so HreflangProblem dereferences it
    // without a test.
    const std::vector<HreflangLink>* hreflang = nullptr;
};

// The head of the page at `url`; nullopt with `why` set where there is no page to read.
std::optional<Head> HeadAt(const QString& url, const IssueContext& context, QString& why) {
    if (const auto page = context.pageAt.constFind(url); page != context.pageAt.cend()) {
        const PageFacts& found = context.pages[static_cast<std::size_t>(*page)];
        return Head{found.noindex, found.canonical, &found.audit.hreflang};
    }
    if (const auto at = context.targetAt.constFind(url); at != context.targetAt.cend()) {
        const TargetFacts& target = context.targets[static_cast<std::size_t>(*at)];
        why = WhyTargetFails(target);
        // An empty reason is the sign of success here: WhyTargetFails returns one only for a 2xx
        // answer without a redirect.
        if (why.isEmpty()) return Head{target.noindex, target.canonical, &target.hreflang};
        return std::nullopt;
    }
    why = WhyNoPage(url, context);
    return std::nullopt;
}

}  // namespace

QString CanonicalProblem(const PageFacts& page, const IssueContext& context) {
    const QString& canonical = page.canonical;
    // A page that names no canonical, or itself, needs no lookup. After that the first problem
    // found is the only one returned.
    if (canonical.isEmpty() || canonical == page.url) return {};
    if (page.audit.canonicalOffSite) return QStringLiteral("leaves the domain: ") + canonical;
    QString why;
    const std::optional<Head> target = HeadAt(canonical, context, why);
    if (!target) return why;
    if (target->noindex) return canonical + QStringLiteral(" is noindex");
    // If A names B and B names C, the problem of A is that B names another canonical. A target
    // that names itself or nothing passes.
    if (!target->canonical.isEmpty() && target->canonical != canonical)
        return canonical + QStringLiteral(" names another canonical: ") + target->canonical;
    return {};
}

QString HreflangProblem(const PageFacts& page, const IssueContext& context) {
    QStringList problems;
    for (const HreflangLink& alternate : page.audit.hreflang) {
        const QString named = alternate.lang + QStringLiteral(": ");
        if (!IsHreflangCode(alternate.lang))
            problems.append(named + QStringLiteral("malformed language code"));
        // There is no skip after a malformed code, so one alternate can add two problems. An
        // off-site alternate and the page's own entry are judged by their code alone.
        if (alternate.offSite || alternate.url == page.url) continue;
        QString why;
        const std::optional<Head> target = HeadAt(alternate.url, context, why);
        if (!target) {
            problems.append(named + why);
            continue;
        }
        const auto& back = *target->hreflang;
        // Only the URL has to match exactly; the language under which the target names this page
        // is not compared.
        if (std::none_of(back.begin(), back.end(),
                         [&](const HreflangLink& link) { return link.url == page.url; }))
            problems.append(named + alternate.url + QStringLiteral(" does not link back"));
    }
    return problems.join(QStringLiteral("; "));
}

bool IsHreflangCode(const QString& code) {
    // Compiled once, on the first call. Only the shape is tested, not whether the code is
    // registered: "zh-Hant-TW", "es-419" and "en-uk" pass, "en_US" does not.
    static const QRegularExpression shape(
        QStringLiteral("^(?:x-default|[a-z]{2,3}(?:-[a-z]{4})?(?:-(?:[a-z]{2}|[0-9]{3}))?)$"),
        QRegularExpression::CaseInsensitiveOption);
    return shape.match(code).hasMatch();
}

}  // namespace tarnwick
