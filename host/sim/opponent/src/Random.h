#pragma once
// The computer player's own source of chance, seeded from the game's seed and the player's id:
// one seed plays the same game twice, two seeds play two games. Draws do not go through the
// standard distributions, whose results differ between libraries.
#include <cstdint>
#include <random>

namespace opponent::detail {

class Random {
public:
    Random(std::uint64_t game_seed, int player_id);

    // 0 .. n-1; 0 when n < 1.
    int below(int n);
    // low .. high, both included.
    int between(int low, int high);
    bool chance(int percent);

private:
    std::mt19937_64 engine_;
};

} // namespace opponent::detail
