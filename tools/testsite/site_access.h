#pragma once

// Pages behind a sign-in or a cookie, as staging sites keep them: a path whose rule names
// "basic=user:password" answers 401 unless the request signs in so, and one that names
// "cookie=name=value" answers 403 unless the request sends that cookie.

#include <string>

#include "testsite/test_site.h"

namespace tarnwick::testsite {

// 0 when the request may have the page; else the status that refuses it.
int AccessRefusal(const SiteRule& rule, const SeenRequest& request);
// The headers of that refusal beyond its type and length, each ending in CR LF.
std::string RefusalHeaders(int status);

}  // namespace tarnwick::testsite
