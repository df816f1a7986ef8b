#pragma once

// A large page for the stage benchmarks, the same on every run: a head with the meta tags that
// the stages read and an inline script, as real heads carry, and a body of text, tags and links.

#include <QString>
#include <string>

namespace tarnwick::bench {

struct LargePage {
    QString url;
    QString title;
    QString keywords;  // as the engine gives them: comma-separated, one of them not in the body
    QString description;
    QString head;  // up to the body tag
    QString body;  // from "<body" on
    QString html() const { return head + body; }
};

// A page of about `characters` characters in all (1 MiB by default).
LargePage MakeLargePage(int characters = 1 << 20);

// A word that the body holds a few thousand times: the text the search stage looks for.
inline constexpr char16_t SearchWord[] = u"lantern";

// A page like those of the benchmark's site: 11 KB of text with 20 links in every spelling.
std::string TypicalSitePage();
extern const char* const SiteLinks[10];

}  // namespace tarnwick::bench
