#pragma once
#include <vector>

#include "casebase/PlanItem.h"
#include "world/ItemCost.h"

namespace vorn {

// The summed minerals, gas and supply of plan items. Supply is in whole units, negative for
// buildings that provide it; the host counts half units.
struct PlanCost {
    int minerals = 0;
    int gas = 0;
    int supply = 0;

    PlanCost& operator+=(const ItemCost& cost);
    bool operator==(const PlanCost& other) const {
        return minerals == other.minerals && gas == other.gas && supply == other.supply;
    }
};

PlanCost total_cost(std::vector<PlanItem>::const_iterator first, std::vector<PlanItem>::const_iterator last);

} // namespace vorn
