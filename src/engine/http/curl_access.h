#pragma once

// The options of each request that depend on where it goes: to the crawl's own origin, the
// user's headers, cookies and sign-in; anywhere else, none of them. They are set anew on every
// request, since a handle serves own and other origins in turn.

#include <curl/curl.h>

#include <string>

#include "engine/http/site_access.h"

namespace tarnwick {

class CurlAccess {
public:
    explicit CurlAccess(const SiteAccess& access);
    ~CurlAccess();
    CurlAccess(const CurlAccess&) = delete;
    CurlAccess& operator=(const CurlAccess&) = delete;

    // Whether its header lists could be made.
    bool ready() const { return plainHeaders_ != nullptr && ownHeaders_ != nullptr; }
    // The options of a request to `url`, which the crawl counts as its own origin or not;
    // `signIn`: the user and password of the crawl when it has them.
    void Apply(CURL* easy, const std::string& url, bool ownOrigin, const SignIn* signIn) const;
    // libcurl writes the user and password it signed in with into the redirect's URL that it
    // makes of a relative Location: they are taken out again, so that no list, file or later
    // request carries them.
    void CleanLocation(std::string& location, bool ownOrigin, const SignIn* signIn) const;

private:
    const SiteAccess& access_;
    curl_slist* plainHeaders_ = nullptr;
    curl_slist* ownHeaders_ = nullptr;
};

}  // namespace tarnwick
