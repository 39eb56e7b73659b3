#pragma once
// A hash of every player and unit field that matters: equal games give equal hashes frame by
// frame, which is what replays are checked against.
#include <cstdint>

namespace sim::detail {

class World;

std::uint64_t state_hash(const World& world);

} // namespace sim::detail
