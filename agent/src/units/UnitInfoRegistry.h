#pragma once
#include <cstddef>
#include <memory>
#include <unordered_map>

#include "units/UnitInfo.h"

namespace BWAPI {
class Unit;
}

namespace vorn {

// Owns the records attached to units. The host keeps only a pointer per unit, so the records
// live here and are all freed with the registry, also those of units still alive when the
// game ends.
class UnitInfoRegistry {
public:
    UnitInfoRegistry() = default;
    UnitInfoRegistry(const UnitInfoRegistry&) = delete;
    UnitInfoRegistry& operator=(const UnitInfoRegistry&) = delete;

    // Attaches a new record created at the frame, freeing the unit's earlier record first.
    void attach(BWAPI::Unit* unit, int frame);
    // Frees the unit's record and clears its client information.
    void detach(BWAPI::Unit* unit);
    std::size_t size() const { return records.size(); }

private:
    std::unordered_map<const UnitInfo*, std::unique_ptr<UnitInfo>> records;
};

} // namespace vorn
