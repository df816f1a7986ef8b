#pragma once

// What the user gives the crawl to reach a site as its visitors do: headers, cookies and a
// sign-in. All of it goes to the crawl's own origin alone (FetchRequest::ownOrigin), and none
// of it is ever written out.

#include <cstdint>
#include <string>
#include <vector>

namespace tarnwick {

struct SignIn {
    std::string user;
    std::string password;
};

// One line of a cookie file in the format libcurl and browsers' exporters write.
struct FileCookie {
    std::string domain;  // without a leading dot, lower case
    bool subdomains = false;
    std::string path;
    bool secure = false;
    std::string name;
    std::string value;
};

struct SiteAccess {
    std::vector<std::string> headers;  // "Name: value", each checked for line breaks
    std::vector<std::string> cookies;  // "name=value"
    std::vector<FileCookie> fileCookies;
    bool signIn = false;  // user and password below, sent by basic authentication
    SignIn credentials;
    // The user's .netrc (or `netrcFile`) gives the sign-in for the crawl's host.
    bool netrc = false;
    std::string netrcFile;
    // Set when the crawl starts at https, so that nothing of this goes in the clear to a page
    // an http link leads to.
    bool httpsOnly = false;

    bool any() const {
        return !headers.empty() || !cookies.empty() || !fileCookies.empty() || signIn || netrc;
    }
};

}  // namespace tarnwick
