#include "engine/html/html_scratch.h"

#include <algorithm>
#include <iterator>

namespace tarnwick {

std::string_view HtmlScratch::Decode(std::string_view raw, HtmlDecoding decoding) {
    // Decoding at most triples a text (NUL becomes three bytes): a block that holds three times
    // `raw` never moves while it is written; a longer text grows a string of its own.
    const std::size_t most = raw.size() * 3;
    used_ = true;
    std::string& scratch = most <= kBlockSize ? For(most) : large_.emplace_back();
    const std::size_t from = scratch.size();
    if (decoding.references)
        AppendDecoded(raw, decoding.context, decoding.nul, scratch);
    else
        AppendNormalised(raw, decoding.nul, scratch);
    return std::string_view(scratch).substr(from);
}

std::string& HtmlScratch::For(std::size_t bytes) {
    used_ = true;
    for (; block_ != blocks_.end(); ++block_)
        if (block_->capacity() - block_->size() >= bytes) return *block_;
    blocks_.emplace_back().reserve(std::max(bytes, kBlockSize));
    block_ = std::prev(blocks_.end());
    return *block_;
}

void HtmlScratch::Rewind() {
    if (!used_) return;
    used_ = false;
    const auto written = block_ == blocks_.end() ? block_ : std::next(block_);
    for (auto block = blocks_.begin(); block != written; ++block) block->clear();
    block_ = blocks_.begin();
    large_.clear();
}

}  // namespace tarnwick
