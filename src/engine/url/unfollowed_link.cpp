#include "engine/url/unfollowed_link.h"

#include <algorithm>
#include <array>

#include "engine/url/web_url.h"

namespace tarnwick {

namespace {

// Schemes that pages link to on purpose and browsers hand to other programs.
bool IsKnownScheme(std::string_view scheme) {
    static constexpr std::array<std::string_view, 34> known = {
        "about",  "blob", "callto", "data",      "facetime",   "fax",    "feed",
        "file",   "ftp",  "ftps",   "geo",       "git",        "im",     "intent",
        "irc",    "ircs", "itms",   "itms-apps", "javascript", "magnet", "maps",
        "market", "mms",  "news",   "nntp",      "sftp",       "sip",    "sips",
        "skype",  "sms",  "ssh",    "tel",       "urn",        "webcal"};
    return std::find(known.begin(), known.end(), scheme) != known.end();
}

bool IsAddressCharacter(char c) {
    return static_cast<unsigned char>(c) > 0x20 && c != '<' && c != '>' && c != '"' && c != '\\' &&
           c != ',' && c != ';' && c != '(' && c != ')' && c != '[' && c != ']';
}

// local@domain: one "@", both sides filled, the domain a dotted name, no blanks or brackets.
bool IsMailAddress(std::string_view address) {
    const std::size_t at = address.find('@');
    if (at == 0 || at == std::string_view::npos ||
        address.find('@', at + 1) != std::string_view::npos)
        return false;
    const std::string_view domain = address.substr(at + 1);
    if (domain.empty() || domain.front() == '.' || domain.back() == '.' ||
        domain.find("..") != std::string_view::npos)
        return false;
    return std::all_of(address.begin(), address.end(), IsAddressCharacter);
}

// Blanks around an address, as typed or as "%20": mail programs drop them, and so does
// LinkChecker before it judges the address.
std::string_view WithoutBlanks(std::string_view address) {
    for (;;) {
        if (!address.empty() && static_cast<unsigned char>(address.front()) <= 0x20)
            address.remove_prefix(1);
        else if (address.starts_with("%20"))
            address.remove_prefix(3);
        else if (!address.empty() && static_cast<unsigned char>(address.back()) <= 0x20)
            address.remove_suffix(1);
        else if (address.ends_with("%20"))
            address.remove_suffix(3);
        else
            return address;
    }
}

// RFC 6068: addresses before "?", separated by commas, each percent-escaped; none at all is
// well formed ("mailto:?subject=...").
bool IsMailtoWellFormed(std::string_view rest) {
    rest = WithoutBlanks(rest.substr(0, rest.find('?')));
    if (rest.empty()) return true;
    for (std::size_t start = 0;;) {
        const std::size_t comma = rest.find(',', start);
        std::string address(WithoutBlanks(rest.substr(start, comma - start)));
        // %40 and %20 stand for their characters, which decide whether an address can be.
        for (std::size_t i = 0; i + 2 < address.size(); ++i)
            if (address[i] == '%' && address.compare(i + 1, 2, "40") == 0)
                address.replace(i, 3, "@");
            else if (address[i] == '%' && address.compare(i + 1, 2, "20") == 0)
                address.replace(i, 3, " ");
        if (!IsMailAddress(address)) return false;
        if (comma == std::string_view::npos) return true;
        start = comma + 1;
    }
}

}  // namespace

std::optional<std::string> WhyLinkIsMalformed(std::string_view reference) {
    const std::string scheme = ReferenceScheme(reference);
    if (scheme.empty() || scheme == "http" || scheme == "https")
        return std::string("not a well-formed URL");
    if (scheme == "mailto") {
        const std::string_view rest = reference.substr(reference.find(':') + 1);
        if (IsMailtoWellFormed(rest)) return std::nullopt;
        return std::string("mailto: with a bad address");
    }
    if (IsKnownScheme(scheme)) return std::nullopt;
    return "unknown scheme \"" + scheme + ":\"";
}

}  // namespace tarnwick
