#include "trace/Trace.h"

namespace vorn {

bool PlayerTrace::PlayerFrame::operator==(const PlayerFrame& other) const {
    return minerals == other.minerals && gas == other.gas && supply_used == other.supply_used &&
           supply_total == other.supply_total;
}

bool BuildingTrace::BuildingFrame::operator==(const BuildingFrame& other) const {
    return state == other.state;
}

} // namespace vorn
