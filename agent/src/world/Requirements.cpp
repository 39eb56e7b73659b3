#include "world/Requirements.h"

#include <algorithm>
#include <cstddef>

namespace vorn {

namespace {
// A tree of requirements with a cycle would move its types behind each other for ever; the
// game's tree has none, and this bound only keeps a broken tree from hanging the agent.
constexpr std::size_t step_limit = 1u << 20;

std::size_t index_of(const std::vector<BWAPI::UnitType>& list, BWAPI::UnitType type) {
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), type) - list.begin());
}
} // namespace

std::vector<BWAPI::UnitType> close_requirements(BWAPI::UnitType type, const DirectRequirements& direct) {
    std::vector<BWAPI::UnitType> result = direct(type);
    std::size_t steps = 0;
    for (std::size_t current = 0; current < result.size() && steps < step_limit; ++current, ++steps) {
        for (BWAPI::UnitType requirement : direct(result[current])) {
            std::size_t found = index_of(result, requirement);
            if (found < result.size()) {
                BWAPI::UnitType needing = result[current];
                result.erase(result.begin() + static_cast<std::ptrdiff_t>(found));
                current = index_of(result, needing);
            }
            result.insert(result.begin() + static_cast<std::ptrdiff_t>(current + 1), requirement);
        }
    }
    return result;
}

} // namespace vorn
