/*
 * Decides from a path's rule and a request's headers whether the page is refused, and builds the
 * extra header that goes with a refusal. Header values are looked up by lower-case name, and a
 * rule field left empty asks for nothing.
 */
#include "testsite/site_access.h"

#include <sstream>

namespace tarnwick::testsite {

namespace {

std::string Base64(const std::string& text) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    // Three bytes become four digits: "a:b" gives the indices 24, 19, 41 and 34, so "YTpi". A lone
    // last byte gives two digits and "==", so "a" becomes "YQ==".
    for (std::size_t i = 0; i < text.size(); i += 3) {
        unsigned bits = static_cast<unsigned char>(text[i]) << 16;
        if (i + 1 < text.size()) bits |= static_cast<unsigned char>(text[i + 1]) << 8;
        if (i + 2 < text.size()) bits |= static_cast<unsigned char>(text[i + 2]);
        const std::size_t left = text.size() - i;
        encoded += kDigits[(bits >> 18) & 63];
        encoded += kDigits[(bits >> 12) & 63];
        encoded += left > 1 ? kDigits[(bits >> 6) & 63] : '=';
        encoded += left > 2 ? kDigits[bits & 63] : '=';
    }
    return encoded;
}

bool SendsCookie(const std::string& header, const std::string& cookie) {
    std::istringstream in(header);
    std::string part;
    while (std::getline(in, part, ';')) {
        part.erase(0, part.find_first_not_of(' '));
        if (part == cookie) return true;
    }
    return false;
}

}  // namespace

// With both requirements unmet the answer is 401, since the sign-in is checked first.
int AccessRefusal(const SiteRule& rule, const SeenRequest& request) {
    if (!rule.basicAuth.empty() &&
        request.Header("authorization") != "Basic " + Base64(rule.basicAuth))
        return 401;
    if (!rule.cookie.empty() && !SendsCookie(request.Header("cookie"), rule.cookie)) return 403;
    return 0;
}

std::string RefusalHeaders(int status) {
    return status == 401 ? "WWW-Authenticate: Basic realm=\"staging\"\r\n" : std::string();
}

}  // namespace tarnwick::testsite
