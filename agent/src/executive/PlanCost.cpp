/*
 * Sums the world state's cost of each plan item over an iterator range into minerals, gas and
 * supply; an empty range gives all zeros.
 */
#include "executive/PlanCost.h"

#include "world/WorldState.h"

namespace vorn {

PlanCost& PlanCost::operator+=(const ItemCost& cost) {
    minerals += cost.minerals;
    gas += cost.gas;
    supply += cost.supply;
    return *this;
}

PlanCost total_cost(std::vector<PlanItem>::const_iterator first, std::vector<PlanItem>::const_iterator last) {
    PlanCost total;
    for (auto it = first; it != last; ++it) {
        total += WorldState::plan_item_cost(*it);
    }
    return total;
}

} // namespace vorn
