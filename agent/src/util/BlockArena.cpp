/*
 * Hands out memory by moving next_ forward through the current block. When a request does not fit,
 * a new, larger block is taken from large_blocks. Blocks are given back only by release, which the
 * destructor and move assignment call.
 */
#include "util/BlockArena.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "util/LargeBlocks.h"

namespace vorn {

namespace {

constexpr std::size_t first_block_bytes = std::size_t(64) << 10;
constexpr std::size_t large_block_bytes = std::size_t(2) << 20;

char* aligned_up(char* at, std::size_t alignment) {
    const auto address = reinterpret_cast<std::uintptr_t>(at);
    // For example, address 0x1003 with alignment 8 moves up by 5 to 0x1008; an address that is
    // already aligned moves by 0.
    return at + ((alignment - address % alignment) % alignment);
}

} // namespace

BlockArena::BlockArena(BlockArena&& other) noexcept
    : blocks_(std::move(other.blocks_)), next_(std::exchange(other.next_, nullptr)),
      end_(std::exchange(other.end_, nullptr)) {
    // The moved-from vector is cleared so that the other arena's destructor frees none of these
    // blocks.
    other.blocks_.clear();
}

BlockArena& BlockArena::operator=(BlockArena&& other) noexcept {
    if (this != &other) {
        release();
        blocks_ = std::move(other.blocks_);
        other.blocks_.clear();
        next_ = std::exchange(other.next_, nullptr);
        end_ = std::exchange(other.end_, nullptr);
    }
    return *this;
}

BlockArena::~BlockArena() {
    release();
}

void BlockArena::release() noexcept {
    for (const Block& block : blocks_) {
        large_blocks()->deallocate(block.start, block.size);
    }
    blocks_.clear();
    next_ = end_ = nullptr;
}

void* BlockArena::allocate(std::size_t bytes, std::size_t alignment) {
    char* at = next_ ? aligned_up(next_, alignment) : nullptr;
    if (!at || static_cast<std::size_t>(end_ - at) < bytes) {
        // The rest of the current block stays unused: records are small beside a block.
        const std::size_t step =
            std::min(large_block_bytes, first_block_bytes << std::min<std::size_t>(blocks_.size(), 5));
        std::size_t size = std::max(step, bytes);
        if (size > large_block_bytes) {
            // A request larger than 2 MiB gets its own block, rounded up to whole 2 MiB units; for
            // example, 3 MiB becomes 4 MiB.
            size = (size + large_block_bytes - 1) / large_block_bytes * large_block_bytes;
        }
        // Reserving first means push_back cannot throw after the block is taken, so every taken
        // block is recorded.
        blocks_.reserve(blocks_.size() + 1);
        char* const start = static_cast<char*>(large_blocks()->allocate(size));
        blocks_.push_back({start, size});
        at = start;
        end_ = start + size;
    }
    next_ = at + bytes;
    return at;
}

} // namespace vorn
