/*
 * Sets a request's headers, cookies, sign-in and netrc use on a libcurl handle, and takes the user
 * and password out of a redirect's URL. The constructor builds two header lists, and Apply chooses
 * between them for each request. libcurl keeps a pointer to the list and no copy, so this object
 * must outlive the transfers that use it.
 */
#include "engine/http/curl_access.h"

#include <algorithm>
#include <string>

#include "engine/http/cookie_file.h"
#include "engine/url/web_url.h"

namespace tarnwick {

namespace {

constexpr char kAccept[] = "Accept: text/html,application/xhtml+xml,*/*;q=0.8";

bool NamesAccept(const std::string& header) {
    // The colon is part of the name, so "Accept-Language:" does not match; case is ignored.
    static constexpr std::string_view kName = "accept:";
    return header.size() >= kName.size() &&
           std::equal(kName.begin(), kName.end(), header.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

// `access` is held by reference and read again on each request, so it must outlive this object.
CurlAccess::CurlAccess(const SiteAccess& access) : access_(access) {
    plainHeaders_ = curl_slist_append(nullptr, kAccept);
    // The user's own Accept replaces the crawl's.
    if (std::none_of(access.headers.begin(), access.headers.end(), NamesAccept))
        ownHeaders_ = curl_slist_append(nullptr, kAccept);
    for (const std::string& header : access.headers) {
        curl_slist* longer = curl_slist_append(ownHeaders_, header.c_str());
        // A failed append leaves the old list with its owner, so it is freed here; the null then
        // makes ready() false.
        if (longer == nullptr) {
            curl_slist_free_all(ownHeaders_);
            ownHeaders_ = nullptr;
            return;
        }
        ownHeaders_ = longer;
    }
}

CurlAccess::~CurlAccess() {
    curl_slist_free_all(plainHeaders_);
    curl_slist_free_all(ownHeaders_);
}

void CurlAccess::Apply(CURL* easy, const std::string& url, bool ownOrigin,
                       const SignIn* signIn) const {
    // With httpsOnly, a plain http URL of the crawl's own origin is treated as foreign.
    const bool own = ownOrigin && (!access_.httpsOnly || url.starts_with("https://"));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, own ? ownHeaders_ : plainHeaders_);
    const std::string cookie =
        own ? CookieHeaderFor(url, access_.cookies, access_.fileCookies) : std::string();
    // Null clears what an earlier request left on the handle. libcurl copies these strings, so
    // `cookie` may end with this call.
    curl_easy_setopt(easy, CURLOPT_COOKIE, cookie.empty() ? nullptr : cookie.c_str());
    const bool user = own && signIn != nullptr && !signIn->user.empty();
    const bool password = user && !signIn->password.empty();
    curl_easy_setopt(easy, CURLOPT_USERNAME, user ? signIn->user.c_str() : nullptr);
    curl_easy_setopt(easy, CURLOPT_PASSWORD, password ? signIn->password.c_str() : nullptr);
    curl_easy_setopt(
        easy, CURLOPT_NETRC,
        static_cast<long>(own && access_.netrc ? CURL_NETRC_OPTIONAL : CURL_NETRC_IGNORED));
}

void CurlAccess::CleanLocation(std::string& location, bool ownOrigin, const SignIn* signIn) const {
    // Without a sign-in or netrc there is nothing of ours to take out.
    if (location.empty() || !ownOrigin || (signIn == nullptr && !access_.netrc)) return;
    CurlUrl url(curl_url());
    char* clean = nullptr;
    if (!url || curl_url_set(url.get(), CURLUPART_URL, location.c_str(), 0) != CURLUE_OK) return;
    curl_url_set(url.get(), CURLUPART_USER, nullptr, 0);
    curl_url_set(url.get(), CURLUPART_PASSWORD, nullptr, 0);
    if (curl_url_get(url.get(), CURLUPART_URL, &clean, 0) != CURLUE_OK) return;
    // The text is libcurl's own allocation, so it is copied first and then given back by
    // curl_free.
    location = clean;
    curl_free(clean);
}

}  // namespace tarnwick
