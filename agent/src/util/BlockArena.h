#pragma once
#include <cstddef>
#include <vector>

namespace vorn {

// Room for many small records that live as long as the arena, taken from the system in
// blocks: a few small ones first, so that a small case base stays small, then blocks of 2 MiB
// from large_blocks, which huge pages fill whole. Nothing is freed before the arena is; what
// it hands out stays where it is when the arena moves.
class BlockArena {
public:
    BlockArena() = default;
    BlockArena(BlockArena&& other) noexcept;
    BlockArena& operator=(BlockArena&& other) noexcept;
    BlockArena(const BlockArena&) = delete;
    BlockArena& operator=(const BlockArena&) = delete;
    ~BlockArena();

    // Room for `bytes` bytes at a multiple of `alignment` (a power of two, at most
    // alignof(std::max_align_t)).
    void* allocate(std::size_t bytes, std::size_t alignment);

private:
    struct Block {
        void* start;
        std::size_t size;
    };

    void release() noexcept;

    std::vector<Block> blocks_;
    char* next_ = nullptr;
    char* end_ = nullptr;
};

} // namespace vorn
