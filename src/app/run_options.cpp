/*
 * Turns the parsed options of a crawl into an ordered list of name and value pairs. RunOptions
 * lists the crawl's own options, then AddAccessOptions appends those about reaching the site to
 * the same list. Headers, cookies, the cookie file, the login and the proxy appear only as "set"
 * or empty, so their contents do not enter the list.
 */
#include "app/run_options.h"

namespace tarnwick {

namespace {

// The switch has no default, so a compiler that warns of unhandled enumerators points here when a
// level is added; a value outside the three gives an empty name.
QString LevelName(ReportLevel level) {
    switch (level) {
        case ReportLevel::Minimum:
            return QStringLiteral("min");
        case ReportLevel::Normal:
            return QStringLiteral("normal");
        case ReportLevel::Maximum:
            return QStringLiteral("max");
    }
    return {};
}

// Whether a secret was given, never what it is.
QString SetOrNot(bool given) { return given ? QStringLiteral("set") : QString(); }

void AddAccessOptions(const AccessOptions& access, std::vector<RunOption>& options) {
    // `auto` lets one helper take text, flags and other values and pass each to RunOption in its
    // own type. fromUtf16 gets no length, so `name` must end in a null, as a literal does.
    const auto option = [&options](const char16_t* name, auto value) {
        options.push_back(RunOption{QString::fromUtf16(name), value});
    };
    option(u"user_agent", access.userAgent);
    option(u"header", SetOrNot(!access.headers.isEmpty()));
    option(u"cookie", SetOrNot(!access.cookies.isEmpty()));
    option(u"cookie_file", SetOrNot(!access.cookieFile.isEmpty()));
    option(u"auth", SetOrNot(!access.authUser.isEmpty()));
    option(u"netrc", access.netrc);
    // Held in milliseconds and listed in seconds. Dividing by 1000.0 keeps the fraction, so 2500
    // gives 2.5.
    option(u"timeout", QString::number(access.timeoutMs / 1000.0));
    option(u"connect_timeout", QString::number(access.connectTimeoutMs / 1000.0));
    option(u"ca_file", access.caFile);
    option(u"insecure", access.insecure);
    // A proxy's address may hold its password.
    option(u"proxy", SetOrNot(!access.proxy.isEmpty()));
}

}  // namespace

std::vector<RunOption> RunOptions(const CrawlOptions& options) {
    const auto option = [](const char16_t* name, auto value) {
        return RunOption{QString::fromUtf16(name), value};
    };
    // The order here is the order of the list. Some rows are empty when their option is not in
    // force: rate and delay at 0 or below, but max_depth only when negative, since a depth of 0 is
    // listed as 0. check_cache_age depends on check_cache: with a cache named, 3600 seconds gives
    // 3600s, and without one the age is left empty whatever its value.
    std::vector<RunOption> run{
        option(u"level", LevelName(options.level)),
        option(u"limit", options.pageLimit),
        option(u"cache", options.cacheFolder),
        option(u"from_cache", options.fromCache),
        option(u"no_queries", options.noQueries),
        option(u"must_match", options.mustMatch),
        option(u"avoid", options.avoid),
        option(u"ignore", options.ignore),
        option(u"reference", options.reference),
        option(u"add_url", options.addUrls),
        option(u"search", options.search),
        option(u"audit_keywords", options.auditKeywords),
        option(u"halt_queued", options.haltQueued),
        option(u"halt_outbound", options.haltOutbound),
        option(u"ignore_robots", options.ignoreRobots),
        option(u"fail_on_broken", options.failOnBroken),
        option(u"check_resources", options.checkResources),
        option(u"check_outbound", options.checkOutbound),
        option(u"check_fragments", options.checkFragments),
        option(u"check_sitemaps", options.checkSitemaps),
        option(u"all_links", options.allLinks),
        option(u"parallel", QString::number(options.parallel)),
        option(u"max_urls", QString::number(options.maxUrls)),
        option(u"retries", QString::number(options.retries)),
        option(u"max_retry_wait", QString::number(options.maxRetryWait)),
        option(u"rate", options.rate > 0 ? QString::number(options.rate) : QString()),
        option(u"delay", options.delayMs > 0 ? QString::number(options.delayMs) : QString()),
        option(u"accept", options.acceptLists),
        option(u"fail_on", options.failOnKinds),
        option(u"max_depth", options.maxDepth >= 0 ? QString::number(options.maxDepth) : QString()),
        option(u"url_list", options.urlList),
        option(u"baseline", options.baseline),
        option(u"check_cache", options.checkCache),
        option(u"check_cache_age", options.checkCache.isEmpty()
                                       ? QString()
                                       : QString::number(options.checkCacheAgeSeconds) + u's'),
    };
    AddAccessOptions(options.access, run);
    return run;
}

}  // namespace tarnwick
