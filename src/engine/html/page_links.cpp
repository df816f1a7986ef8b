/*
 * Appends each link's URL and then its text to one shared string and records where they lie as
 * offsets, from which indexing builds views on demand.
 */
#include "engine/html/page_links.h"

namespace tarnwick {

PageLinks::Link PageLinks::operator[](std::size_t index) const {
    const Entry& entry = entries_[index];
    const std::string_view chars(chars_);
    return {{chars.substr(entry.urlAt, entry.urlSize), entry.port, entry.https},
            chars.substr(entry.textAt, entry.textSize),
            entry.kind};
}

void PageLinks::Reserve(std::size_t links, std::size_t chars) {
    // `reserve` takes a total, not an increment, hence the present size is added.
    entries_.reserve(entries_.size() + links);
    chars_.reserve(chars_.size() + chars);
}

bool PageLinks::Resolve(const UrlResolver& resolver, std::string_view reference,
                        std::string_view text, ResourceKind kind) {
    const std::size_t urlAt = chars_.size();
    const std::optional<WebUrlView> url = resolver.ResolveInto(reference, chars_);
    if (!url) return false;
    // The URL's length is how far the buffer grew: from 100 to 120 bytes gives `urlAt` 100,
    // `urlSize` 20.
    const std::size_t textAt = chars_.size();
    chars_ += text;
    // Offsets stay right when `chars_` reallocates, where stored views would dangle.
    entries_.push_back({static_cast<std::uint32_t>(urlAt),
                        static_cast<std::uint32_t>(textAt - urlAt),
                        static_cast<std::uint32_t>(textAt), static_cast<std::uint32_t>(text.size()),
                        static_cast<std::uint16_t>(url->port), url->https, kind});
    return true;
}

}  // namespace tarnwick
