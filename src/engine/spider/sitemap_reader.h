#pragma once

// One sitemap file (the Sitemaps 0.9 protocol) read with Qt's XML stream reader: the <loc> of
// each <url> of a <urlset>, or of each <sitemap> of a <sitemapindex>. It accepts any bytes and
// says in a sentence, with the line, what keeps it from reading them. A gzip file is unzipped
// first. The protocol's limits hold: 50,000 entries and 50 MiB, unzipped, a file.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

inline constexpr std::size_t kMostSitemapBytes = 50 * 1024 * 1024;
inline constexpr std::size_t kMostSitemapEntries = 50'000;
// Deeper nesting is no sitemap's: the bound keeps a hostile file from costing memory.
inline constexpr int kMostSitemapDepth = 64;
// The protocol's bound on a URL; a longer <loc> is passed over.
inline constexpr std::size_t kMostLocLength = 2048;

struct SitemapContent {
    bool index = false;  // a <sitemapindex>
    // The entries' <loc>s, trimmed, as written; none from a file that is not well-formed, which
    // a search engine would refuse as a whole.
    std::vector<std::string> locs;
    int passedOver = 0;   // entries without a <loc>, or with one empty or too long
    std::string problem;  // empty when the whole file was read
};

SitemapContent ReadSitemap(std::string_view body);

}  // namespace tarnwick
