#include "util/BlockArena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

using vorn::BlockArena;

namespace {

struct Handed {
    unsigned char* at;
    std::size_t size;
};

} // namespace

TEST(BlockArena, HandsOutAlignedRoomThatNoOtherRequestShares) {
    // Sizes from a byte to beyond a whole block of 2 MiB, so that blocks fill and new ones
    // start, and one request is larger than any block.
    BlockArena arena;
    std::vector<Handed> handed;
    const std::size_t sizes[] = {1, 7, 24, 1000, 65536, 300000, 13};
    for (int round = 0; round < 12; ++round) {
        for (std::size_t size : sizes) {
            if (round == 6 && size == 13) {
                size = (std::size_t(5) << 20) + 3;
            }
            const std::size_t alignment = std::size_t(1) << (round % 4);
            auto* at = static_cast<unsigned char*>(arena.allocate(size, alignment));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % alignment, 0u);
            std::memset(at, static_cast<int>(handed.size() % 251), size);
            handed.push_back({at, size});
        }
    }
    for (std::size_t i = 0; i < handed.size(); ++i) {
        const Handed& h = handed[i];
        const auto fill = static_cast<unsigned char>(i % 251);
        EXPECT_EQ(h.at[0], fill) << i;
        EXPECT_EQ(h.at[h.size - 1], fill) << i;
    }
}

TEST(BlockArena, RoomStaysWhereItIsWhenTheArenaMoves) {
    BlockArena arena;
    auto* at = static_cast<char*>(arena.allocate(6, 1));
    std::memcpy(at, "kept!", 6);
    BlockArena moved(std::move(arena));
    BlockArena assigned;
    assigned.allocate(100, 8);
    assigned = std::move(moved);
    EXPECT_STREQ(at, "kept!");
    // The moved-from arena starts afresh.
    EXPECT_NE(arena.allocate(16, 8), nullptr);
}
