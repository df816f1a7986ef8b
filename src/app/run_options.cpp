#include "app/run_options.h"

namespace tarnwick {

namespace {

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

}  // namespace

std::vector<RunOption> RunOptions(const CrawlOptions& options) {
    const auto option = [](const char16_t* name, auto value) {
        return RunOption{QString::fromUtf16(name), value};
    };
    return {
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
    };
}

}  // namespace tarnwick
