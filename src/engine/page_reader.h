#pragma once

// A fetched page read whole: its text, its title, keywords and description, and its links
// resolved and made canonical. A pure function of the response, so it may run on any thread.

#include <QString>
#include <string_view>
#include <vector>

#include "engine/web_url.h"

namespace tarnwick {

struct PageRead {
    QString text;  // the whole decoded HTML
    QString title;
    QString keywords;
    QString description;
    // http and https only, in document order, a meta refresh's target first.
    std::vector<WebUrl> links;
};

PageRead ReadPage(const WebUrl& url, std::string_view contentType, std::string_view body);

}  // namespace tarnwick
