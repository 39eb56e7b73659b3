#include "units/UnitInfoRegistry.h"

#include <BWAPI/Unit.h>

namespace vorn {

void UnitInfoRegistry::attach(BWAPI::Unit* unit, int frame) {
    detach(unit);
    auto record = std::make_unique<UnitInfo>();
    record->created = frame;
    unit->setClientInfo(record.get());
    const UnitInfo* key = record.get();
    records.emplace(key, std::move(record));
}

void UnitInfoRegistry::detach(BWAPI::Unit* unit) {
    // Only records of this registry are freed; a pointer it does not own is just cleared.
    records.erase(unit_info(unit));
    unit->setClientInfo(nullptr);
}

} // namespace vorn
