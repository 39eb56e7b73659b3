#include "trace/Trace.h"

#include <cstdlib>

namespace vorn {

namespace {
// Movements shorter than this (Manhattan, pixels) are not worth a new sample.
constexpr int similar_distance = 25;
} // namespace

bool PlayerTrace::PlayerFrame::operator==(const PlayerFrame& other) const {
    return minerals == other.minerals && gas == other.gas && supply_used == other.supply_used &&
           supply_total == other.supply_total;
}

bool UnitTrace::UnitFrame::is_similar(const UnitFrame& other) const {
    if (constructed != other.constructed || hit_points != other.hit_points || shields != other.shields ||
        target != other.target) {
        return false;
    }
    // In 64 bits: positions come from the host and a difference must not overflow.
    long long distance =
        std::llabs(static_cast<long long>(x) - other.x) + std::llabs(static_cast<long long>(y) - other.y);
    return distance < similar_distance;
}

bool BuildingTrace::BuildingFrame::operator==(const BuildingFrame& other) const {
    return state == other.state;
}

} // namespace vorn
