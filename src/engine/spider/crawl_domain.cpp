#include "engine/spider/crawl_domain.h"

#include <algorithm>
#include <string_view>

namespace tarnwick {

namespace {

std::string_view WithoutWww(std::string_view host) {
    if (host.size() > 4 && host.substr(0, 4) == "www.") host.remove_prefix(4);
    return host;
}

// The typed text as a message quotes it: a user name and password before an "@" are left out,
// since a message may be shown, logged or kept by a CI job.
QString Quoted(const QString& typed) {
    const qsizetype authority = typed.indexOf(QStringLiteral("://"));
    const qsizetype start = authority < 0 ? 0 : authority + 3;
    qsizetype end = typed.size();
    for (const QChar stop : {u'/', u'\\', u'?', u'#'})
        if (const qsizetype at = typed.indexOf(stop, start); at >= 0) end = std::min(end, at);
    const qsizetype at = end > start ? typed.lastIndexOf(u'@', end - 1) : -1;
    if (at < start) return u'"' + typed + u'"';
    return u'"' + typed.left(start) + QStringLiteral("\u2026") + typed.mid(at) + u'"';
}

// What is wrong with the typed text before it is read as a host at all; empty when nothing.
QString ShapeProblem(const QString& typed) {
    if (typed.isEmpty())
        return QStringLiteral("No domain is set: type the site's host name, like www.example.com.");
    if (std::any_of(typed.begin(), typed.end(), [](QChar c) { return c.isSpace(); }))
        return QStringLiteral("The domain ") + Quoted(typed) +
               QStringLiteral(" holds blanks: type the host name alone, like www.example.com.");
    if (typed.contains(QStringLiteral("://")) ||
        typed.startsWith(QStringLiteral("http:"), Qt::CaseInsensitive) ||
        typed.startsWith(QStringLiteral("https:"), Qt::CaseInsensitive))
        return QStringLiteral("The domain ") + Quoted(typed) +
               QStringLiteral(
                   " starts with a scheme: type it without \"http://\", like "
                   "www.example.com.");
    if (typed.contains(u'/') || typed.contains(u'\\') || typed.contains(u'?') ||
        typed.contains(u'#'))
        return QStringLiteral("The domain ") + Quoted(typed) +
               QStringLiteral(
                   " holds a path: type the host name alone, without \"/\" and what "
                   "follows it, like www.example.com.");
    if (typed.contains(u'@'))
        return QStringLiteral("The domain ") + Quoted(typed) +
               QStringLiteral(
                   " holds a user name: type the host name alone, like "
                   "www.example.com.");
    return {};
}

}  // namespace

std::optional<CrawlDomain> CrawlDomain::Read(const QString& typed, QString& problem) {
    problem = ShapeProblem(typed);
    if (!problem.isEmpty()) return std::nullopt;

    // A port is named when a colon follows the host (and any bracketed IPv6 address).
    const qsizetype colon = typed.lastIndexOf(u':');
    // In "[::1]" the last colon is at 2 and the bracket at 4: no port. In "[::1]:8080" the colon
    // is at 5. With neither, both are -1 and no port is named.
    const bool namesPort = colon > typed.lastIndexOf(u']');
    if (namesPort) {
        bool isNumber = false;
        const int port = typed.mid(colon + 1).toInt(&isNumber);
        // The digit test refuses a sign, as in "+80", which toInt accepts. After a final colon
        // isNumber is already false, so the character past the end is not read.
        if (!isNumber || port < 1 || port > 65535 || !typed[colon + 1].isDigit()) {
            problem = QStringLiteral("The domain ") + Quoted(typed) +
                      QStringLiteral(
                          " has a port that is not a number from 1 to 65535: type "
                          "it like www.example.com:8080.");
            return std::nullopt;
        }
    }
    const auto url = ParseWebUrl((QStringLiteral("http://") + typed + u'/').toStdString());
    if (!url) {
        problem = QStringLiteral("The domain ") + Quoted(typed) +
                  QStringLiteral(" is not a host name: type a name like www.example.com.");
        return std::nullopt;
    }
    CrawlDomain domain;
    domain.typed_ = typed;
    domain.host_ = std::string(WithoutWww(url->host()));
    // A named port is kept even when it is the scheme's own: "example.com:80" does not hold https
    // URLs on 443.
    domain.port_ = namesPort ? url->port : 0;
    return domain;
}

bool CrawlDomain::Contains(WebUrlView url) const {
    return WithoutWww(url.host()) == host_ && (port_ == 0 || url.port == port_);
}

bool CrawlDomain::IsOwnOrigin(WebUrlView url) const {
    return Contains(url) && (port_ != 0 || url.port == (url.https ? 443 : 80));
}

}  // namespace tarnwick
