#pragma once

// Link texts as raw UTF-8, one after the other in blocks that never move, each after its length;
// a text is named by a 32-bit handle. Texts are not shared: the ledger keeps the texts of the
// links that facts may be about, drops the others as it sweeps its edges, and takes the room
// back by moving the texts still wanted down over the dropped ones. It keeps its pages' texts
// in a store of their own too.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace tarnwick {

class LinkTexts {
public:
    using Handle = std::uint32_t;
    static constexpr Handle kEmpty = 0;

    Handle Add(std::string_view text);
    std::string_view View(Handle handle) const;
    // The bytes the texts take, their lengths with them.
    std::size_t Bytes() const { return bytes_; }
    static std::size_t BytesOf(std::string_view text);
    void Clear();
    // Keeps only the texts that `visit` names, each handle given in the order its text was
    // added: `visit(keep)` calls `handle = keep(handle)` for each. The texts move down in place
    // over the dropped ones, so that no second store is made, and the blocks left are freed.
    template <typename Visit>
    void KeepOnly(Visit visit) {
        Packer packer{*this};
        visit([&packer](Handle handle) { return packer.Keep(handle); });
        packer.Finish();
    }

private:
    static constexpr unsigned kOffsetBits = 18;
    static constexpr std::size_t kBlockBytes = std::size_t{1} << kOffsetBits;
    // Where the kept texts go: never past where the next one to keep stands, as the texts are
    // read in the order they were written and packed by the same rule.
    struct Packer {
        LinkTexts& texts;
        std::size_t block = 0;
        std::size_t used = 0;
        std::size_t bytes = 0;

        Handle Keep(Handle handle);
        void Finish();
    };
    char* Room(std::size_t bytes, Handle& handle);

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t usedInLast_ = kBlockBytes;  // of the last block, which is full when there is none
    std::size_t bytes_ = 0;
};

}  // namespace tarnwick
