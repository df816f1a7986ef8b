#pragma once

// The resolved links of one page, their URLs and texts side by side in one buffer: a page's
// links cost a few allocations on the worker that reads the page, none each, and a few frees
// where the page is let go.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/html/html_facts.h"
#include "engine/url/web_url.h"

namespace tarnwick {

class PageLinks {
public:
    // A URL the page names, with the text that stands for it (an anchor's text, an image's alt).
    // Valid while the links are and are not added to.
    struct Link {
        WebUrlView url;
        std::string_view text;
        ResourceKind kind = ResourceKind::Other;  // of a resource
    };
    class Iterator {
    public:
        Iterator(const PageLinks& links, std::size_t index) : links_(&links), index_(index) {}
        Link operator*() const { return (*links_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        const PageLinks* links_;
        std::size_t index_;
    };

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    Link operator[](std::size_t index) const;
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, size()}; }

    // Room for `links` more links of `chars` bytes of URLs and texts in all.
    void Reserve(std::size_t links, std::size_t chars);
    // Keeps `reference` resolved, with `text`; false, and nothing kept, when it is no http(s) URL.
    bool Resolve(const UrlResolver& resolver, std::string_view reference, std::string_view text,
                 ResourceKind kind = ResourceKind::Other);

private:
    struct Entry {
        std::uint32_t urlAt, urlSize, textAt, textSize;
        std::uint16_t port;
        bool https;
        ResourceKind kind;
    };
    std::string chars_;
    std::vector<Entry> entries_;
};

}  // namespace tarnwick
