#pragma once

namespace vorn {

// What a plan item costs: minerals, gas and supply in whole supply units (negative for a
// building that provides supply).
struct ItemCost {
    int minerals = 0;
    int gas = 0;
    int supply = 0;

    bool operator==(const ItemCost& other) const {
        return minerals == other.minerals && gas == other.gas && supply == other.supply;
    }
};

} // namespace vorn
