#pragma once

namespace BWAPI {
class Unit;
}

namespace vorn {

// The record the agent attaches to a unit as its client information when the unit appears.
struct UnitInfo {
    int created = 0; // frame at which the record was attached
};

// The unit's record, or null when it carries none (for instance after it was destroyed).
const UnitInfo* unit_info(const BWAPI::Unit* unit);

} // namespace vorn
