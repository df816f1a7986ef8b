#pragma once

// A fetched page read whole: its text, its title, keywords and description, its links with
// their texts resolved and made canonical, the resources it uses, and the links it holds that
// cannot be followed. A pure function of the response, so it may run on any thread.

#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/crawl_facts.h"
#include "engine/html/html_facts.h"
#include "engine/html/page_links.h"
#include "engine/url/web_url.h"

namespace tarnwick {

struct PageFindings;

// A link that is no web address, as written, and why it deserves a look.
struct MalformedLink {
    std::string reference;
    std::string text;
    std::string reason;
};

// A link that names a part of its page (page#name), by its place in PageRead::links.
struct FragmentLink {
    std::size_t link;
    std::string fragment;  // percent-decoded
};

struct PageRead {
    QString text;  // the whole decoded HTML
    QString title;
    QString keywords;
    QString description;
    // http and https only, in document order, a meta refresh's target first.
    PageLinks links;
    std::vector<FragmentLink> fragments;  // "#" and "#top" left out, as browsers read them
    PageLinks resources;                  // http and https only, in document order
    std::vector<MalformedLink> malformed;
    std::string canonical;  // resolved; empty when none
    bool noindex = false;   // <meta name="robots"> holds noindex
    bool hasBody = false;   // the text has a BodyStart, so the page step can cut it
    PageAudit audit;        // the robots nofollow with the rest of a site audit's facts
    std::shared_ptr<const PageFindings> prepared;  // what the caller's PagePreparer found
};

PageRead ReadPage(const WebUrl& url, std::string_view contentType, std::string_view body);
// As ReadPage, `body` freed by the time it returns: a large page's bytes are given back as its
// text is made, so that it is held about twice its size at most, not three times.
PageRead ReadPageFreeingBody(const WebUrl& url, std::string_view contentType, std::string& body);

}  // namespace tarnwick
