#include "export/alternate_issues.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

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

const PageFacts* PageAt(const QString& url, const IssueContext& context) {
    const auto page = context.pageAt.constFind(url);
    return page == context.pageAt.cend() ? nullptr
                                         : &context.pages[static_cast<std::size_t>(*page)];
}

}  // namespace

QString CanonicalProblem(const PageFacts& page, const IssueContext& context) {
    const QString& canonical = page.canonical;
    if (canonical.isEmpty() || canonical == page.url) return {};
    if (page.audit.canonicalOffSite) return QStringLiteral("leaves the domain: ") + canonical;
    const PageFacts* target = PageAt(canonical, context);
    if (target == nullptr) return WhyNoPage(canonical, context);
    if (target->noindex) return canonical + QStringLiteral(" is noindex");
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
        if (alternate.offSite || alternate.url == page.url) continue;
        const PageFacts* target = PageAt(alternate.url, context);
        if (target == nullptr) {
            problems.append(named + WhyNoPage(alternate.url, context));
            continue;
        }
        const auto& back = target->audit.hreflang;
        if (std::none_of(back.begin(), back.end(),
                         [&](const HreflangLink& link) { return link.url == page.url; }))
            problems.append(named + alternate.url + QStringLiteral(" does not link back"));
    }
    return problems.join(QStringLiteral("; "));
}

bool IsHreflangCode(const QString& code) {
    static const QRegularExpression shape(
        QStringLiteral("^(?:x-default|[a-z]{2,3}(?:-[a-z]{4})?(?:-(?:[a-z]{2}|[0-9]{3}))?)$"),
        QRegularExpression::CaseInsensitiveOption);
    return shape.match(code).hasMatch();
}

}  // namespace tarnwick
