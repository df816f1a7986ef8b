#pragma once

// Pages like those of the benchmark's realistic site (generate_site.py --shape realistic), the
// same on every run: a head with the meta tags the sitemap stage reads, stylesheets and
// scripts, a "skip to content" link, 15 to 60 anchors of one to six words in every spelling (one
// in ten with a fragment, a few to a page's query variant, up to four to outside hosts),
// images with their alt texts, and paragraphs up to about 20 KB.

#include <string>

namespace tarnwick::bench {

inline constexpr int kRealisticSitePages = 20'000;
inline constexpr char kRealisticSiteOrigin[] = "http://127.0.0.1:18080";

// The path of page `index` of the site ("/" for the home page).
std::string RealisticPagePath(int index);
// The HTML of page `index`.
std::string RealisticSitePage(int index);

}  // namespace tarnwick::bench
