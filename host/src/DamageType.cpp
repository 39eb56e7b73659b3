#include <BWAPI/DamageType.h>

#include <array>

namespace BWAPI {

// Names are indexed by id, and id_ must lie below DamageType::count, because the array is not
// bounds-checked.
const std::string& DamageType::getName() const {
    static const std::array<std::string, DamageType::count> names = {
        "Independent", "Explosive", "Concussive", "Normal", "Ignore_Armor", "None", "Unknown"};
    return names[static_cast<std::size_t>(id_)];
}

} // namespace BWAPI
