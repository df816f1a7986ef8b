#pragma once

// The issues of what a page says of other URLs of the site: its canonical URL and its hreflang
// alternates, each judged by what the crawl found at that URL.

#include <QString>

#include "export/site_issues.h"

namespace tarnwick {

// Why the page's canonical URL is a problem: it leaves the domain, fails, redirects, is
// noindex, names another canonical, or was not crawled; empty when it is none.
QString CanonicalProblem(const PageFacts& page, const IssueContext& context);

// Why the page's hreflang alternates are a problem, each alternate's reason joined by "; ": a
// malformed language code, a target of the site that fails, redirects or was not crawled, or
// one that does not name the page among its own alternates; empty when none is.
QString HreflangProblem(const PageFacts& page, const IssueContext& context);

// A language code as hreflang takes it: a language of 2 or 3 letters, then an optional script
// of 4 letters and an optional region of 2 letters or 3 digits; or x-default.
bool IsHreflangCode(const QString& code);

}  // namespace tarnwick
