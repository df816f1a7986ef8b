/*
 * Writes the HTML of a page of an invented site from its index alone, so pages can be made in any
 * order and still link to each other's paths. RealisticSitePage seeds one Draw with the index and
 * hands it by reference to the helpers for the head, the targets and the spelling of links. They
 * all share one sequence, so a draw added or moved changes what follows on that page, while other
 * pages keep their own. Targets picks where links lead, and Href then decides how each of the
 * site's own paths is spelled.
 */
#include "micro/realistic_page.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace tarnwick::bench {

namespace {

constexpr std::array<std::string_view, 40> kSyllables = {
    "ka", "ri",  "to", "men", "sa", "lo",  "vi", "der", "an", "tel", "mor", "pa",  "su", "ne",
    "gr", "fi",  "ho", "ber", "cu", "nar", "es", "lin", "do", "ve",  "zu",  "qua", "tr", "pen",
    "si", "mar", "ko", "bi",  "le", "fa",  "ru", "gen", "ol", "ty",  "wen", "ash"};
// None holds a slash, since Href looks for the last slash of a target to find where its file name
// starts.
constexpr std::array<std::string_view, 5> kQueries = {"?ref=nav", "?page=2", "?sort=name&order=asc",
                                                      "?utm_source=feed", "?lang=en"};

// A small generator of our own, so that the pages are the same with every standard library.
class Draw {
public:
    // The + 1 keeps page 0 from starting with a state of zero.
    explicit Draw(int seed)
        : state_(0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(seed + 1)) {}
    // Gives 0 to bound - 1; the bound must be positive, as it is a divisor. The multiplication
    // wraps at 64 bits by design, and the shift keeps the upper 31 bits because the low bits of
    // such a generator repeat after short periods.
    int Below(int bound) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(bound));
    }
    // Both ends are included: Between(2, 4) is 2 + Below(3), so 2, 3 or 4.
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool Chance(int percent) { return Below(1000) < percent * 10; }

    std::string Word() {
        // 2 to 4 syllables of 40: about 2.6 million words, so that texts seldom repeat.
        std::string word;
        for (int n = Between(2, 4); n > 0; --n) word += kSyllables[Below(kSyllables.size())];
        return word;
    }
    // The first word is drawn before the count, so there is at least one word and no space at
    // either end.
    std::string Words(int low, int high) {
        std::string words = Word();
        for (int n = Between(low, high) - 1; n > 0; --n) words += ' ' + Word();
        return words;
    }

private:
    std::uint64_t state_;
};

// Both paths start with a slash and lie at most one folder deep, so a single ".." reaches the
// root. From /sec-000/page-000001.html, /sec-000/page-000012.html becomes page-000012.html and
// /sec-002/page-001167.html becomes ../sec-002/page-001167.html.
std::string Relative(const std::string& source, const std::string& target) {
    const std::string_view folder = std::string_view(source).substr(0, source.rfind('/') + 1);
    if (target == "/") return folder == "/" ? "./" : "../";
    if (std::string_view(target).starts_with(folder)) return target.substr(folder.size());
    return folder == "/" ? target.substr(1) : ".." + target;
}

// One of the ways a page spells a link to a path of its site.
std::string Href(Draw& draw, const std::string& source, const std::string& target) {
    // In a hundred links, about 30 are relative, 35 root-relative, 25 absolute, 5 relative with a
    // numbered fragment and 5 with a "/./" before the file name. Each still resolves to the
    // target.
    const int roll = draw.Below(100);
    std::string href =
        roll < 30   ? Relative(source, target)
        : roll < 65 ? target
        : roll < 90 ? kRealisticSiteOrigin + target
        : roll < 95
            ? Relative(source, target) + "#part-" + std::to_string(draw.Between(1, 9))
            : target.substr(0, target.rfind('/')) + "/./" + target.substr(target.rfind('/') + 1);
    // Adds a fragment to 6% of the other 95, about 5.7 in a hundred, which with the 5 above makes
    // roughly one in ten.
    if (href.find('#') == std::string::npos && draw.Chance(6))
        href.append(1, '#').append(draw.Word());
    return href;
}

// Leaves the head element open, as the caller still adds stylesheets and scripts to it.
std::string Head(Draw& draw, const std::string& title) {
    std::string head =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + title +
        "</title>\n<meta name=\"keywords\" content=\"" + draw.Words(3, 6) + "\">\n";
    if (draw.Chance(80))
        head += "<meta name=\"description\" content=\"" + draw.Words(3, 25) + "\">\n";
    if (draw.Chance(60))
        head += "<meta name=\"SMPriority\" " + std::string(draw.Chance(20) ? "value" : "content") +
                "=\"0." + std::to_string(draw.Between(1, 9)) + "\">\n";
    if (draw.Chance(40)) head += "<meta name=\"SMFreq\" content=\"weekly\" />\n";
    // Months run from 01 to 09 and days from 10 to 19, so every date exists.
    if (draw.Chance(40))
        head += std::string("<META NAME=\"") + (draw.Chance(25) ? "date" : "SMMod") +
                "\" CONTENT=\"2024-0" + std::to_string(draw.Between(1, 9)) + "-1" +
                std::to_string(draw.Between(0, 9)) + "\">\n";
    return head;
}

std::vector<std::string> Targets(Draw& draw, int index) {
    std::vector<std::string> targets;
    // The total includes the outside links, which are drawn first; .invalid is a reserved domain
    // that never resolves.
    const int wanted = draw.Between(15, 60);
    for (int n = draw.Between(0, 4); n > 0; --n)
        targets.push_back("https://www.site-" + std::to_string(1000 + draw.Below(2000)) +
                          ".invalid/" + draw.Word());
    while (static_cast<int>(targets.size()) < wanted) {
        const int roll = draw.Below(100);
        // 1% lead to a missing page, 24% to the first 64 pages, 50% to a page within 40 of this
        // one and 25% anywhere. Near the ends the neighbour is clamped: page 10 with an offset of
        // -25 gives the home page. Repeats and links to the page itself can occur.
        const int other =
            roll < 1    ? -1
            : roll < 25 ? draw.Below(64)
            : roll < 75
                ? std::max(0, std::min(kRealisticSitePages - 1, index + draw.Between(-40, 40)))
                : draw.Below(kRealisticSitePages);
        std::string target = other < 0
                                 ? "/sec-001/gone-" + std::to_string(draw.Below(40000)) + ".html"
                                 : RealisticPagePath(other);
        // Every fiftieth page except the home page gets a query on half of its links, so one path
        // is met under several URLs.
        if (other > 0 && other % 50 == 0 && draw.Chance(50))
            target += kQueries[draw.Below(kQueries.size())];
        targets.push_back(std::move(target));
    }
    return targets;
}

}  // namespace

std::string RealisticPagePath(int index) {
    if (index == 0) return "/";
    // Room for any int: the longest path has 35 characters and a terminating NUL.
    char path[40];
    std::snprintf(path, sizeof path, "/sec-%03d/page-%06d.html", index / 500, index);
    return path;
}

std::string RealisticSitePage(int index) {
    Draw draw(index);
    const std::string source = RealisticPagePath(index);
    const std::string title = draw.Words(2, 7);
    std::string page = Head(draw, title);
    page += "<link rel=\"stylesheet\" href=\"/assets/site.css\">\n";
    for (int n = draw.Between(0, 2); n > 0; --n)
        page += "<link rel=\"stylesheet\" href=\"/assets/style-" + std::to_string(draw.Below(60)) +
                ".css\">\n";
    for (int n = draw.Between(0, 3); n > 0; --n)
        page +=
            "<script src=\"/assets/script-" + std::to_string(draw.Below(60)) + ".js\"></script>\n";
    page += "</head>\n<body>\n<h1>" + title +
            "</h1>\n<nav><a href=\"#main\">Skip to content</a></nav>\n<div id=\"main\">\n";
    for (const std::string& target : Targets(draw, index)) {
        // Only the site's own paths start with a slash; outside links are absolute already and
        // stay as they are.
        const std::string href = target.starts_with('/') ? Href(draw, source, target) : target;
        const std::string anchor = "<a href=\"" + href + "\">" + draw.Words(1, 6) + "</a>";
        if (draw.Chance(60))
            page += "<li>" + anchor + "</li>\n";
        else
            page += "<p>" + draw.Words(3, 12) + ' ' + anchor + ' ' + draw.Words(2, 10) + ".</p>\n";
    }
    for (int n = draw.Between(0, 5); n > 0; --n)
        page += "<p><img src=\"/img/photo-" + std::to_string(draw.Below(5000)) + ".png\" alt=\"" +
                draw.Words(1, 4) + "\"></p>\n";
    // Mostly 5 to 60 KB, as pages with their templates are.
    const std::size_t size = static_cast<std::size_t>(draw.Between(5, 40)) * 1000;
    while (page.size() < size) page += "<p>" + draw.Words(20, 120) + ".</p>\n";
    return page + "</div>\n</body>\n</html>\n";
}

}  // namespace tarnwick::bench
