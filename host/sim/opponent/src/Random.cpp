/*
 * Maps the engine's raw draws onto integer ranges by remainder, and between and chance both go
 * through below.
 */
#include "Random.h"

namespace opponent::detail {

Random::Random(std::uint64_t game_seed, int player_id) {
    std::seed_seq seeds{static_cast<std::uint32_t>(game_seed), static_cast<std::uint32_t>(game_seed >> 32),
                        static_cast<std::uint32_t>(player_id), 0x0990e47u};
    engine_.seed(seeds);
}

int Random::below(int n) {
    return n < 1 ? 0 : static_cast<int>(engine_() % static_cast<std::uint64_t>(n));
}

int Random::between(int low, int high) {
    // between(3, 5) draws below(3), giving 3, 4 or 5; when high < low it returns low.
    return low + below(high - low + 1);
}

bool Random::chance(int percent) {
    return below(100) < percent;
}

} // namespace opponent::detail
