/*
 * Reads back the UnitInfo pointer stored as the unit's client information.
 */
#include "units/UnitInfo.h"

#include <BWAPI/Unit.h>

namespace vorn {

const UnitInfo* unit_info(const BWAPI::Unit* unit) {
    return static_cast<const UnitInfo*>(unit->getClientInfo());
}

} // namespace vorn
