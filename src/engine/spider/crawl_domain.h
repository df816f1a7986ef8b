#pragma once

// The domain of a crawl as the user typed it: a host with an optional port. It decides which
// links are the site's own and which are outbound.

#include <QString>
#include <optional>
#include <string>

#include "engine/url/web_url.h"

namespace tarnwick {

class CrawlDomain {
public:
    // The domain read from `typed`; nullopt when it is not a host with an optional port, and
    // then `problem` says in a sentence what is wrong and what to type instead.
    static std::optional<CrawlDomain> Read(const QString& typed, QString& problem);

    // The host in lower case; its letter case and a leading "www." on either side do not count,
    // nor does the scheme. A domain that names a port holds only URLs on that port.
    bool Contains(WebUrlView url) const;
    // A URL of the crawl's own origins: its host (with or without "www.") on the port the domain
    // names, or on the scheme's own port when it names none; the only ones sent the user's
    // headers, cookies and sign-in.
    bool IsOwnOrigin(WebUrlView url) const;

    const QString& typed() const { return typed_; }

private:
    QString typed_;
    std::string host_;  // without a leading "www."
    int port_ = 0;      // 0: any port
};

}  // namespace tarnwick
