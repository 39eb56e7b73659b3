/*
 * Answers UpgradeType queries by reading the row for the type's id from the table built on first
 * use. A level's price and time are a base plus a per-level step. The UpgradeTypes functions scan
 * the ids in order.
 */
#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>

#include "TypeTables.h"

namespace BWAPI {

using detail::upgrade_type_table;
using detail::UpgradeTypeInfo;

namespace {
const UpgradeTypeInfo& info(int id) {
    return upgrade_type_table()[static_cast<size_t>(id)];
}
// Level 1 and below return the base. For example, level 3 with base 100 and step 75 gives 100 + 2
// * 75 = 250.
int at_level(int base, int factor, int level) {
    return base + (level > 1 ? (level - 1) * factor : 0);
}
} // namespace

const std::string& UpgradeType::getName() const {
    return info(id_).name;
}
Race UpgradeType::getRace() const {
    return Race(info(id_).race);
}
int UpgradeType::mineralPrice(int level) const {
    return at_level(info(id_).mineral_base, info(id_).mineral_factor, level);
}
int UpgradeType::gasPrice(int level) const {
    return at_level(info(id_).gas_base, info(id_).gas_factor, level);
}
int UpgradeType::upgradeTime(int level) const {
    return at_level(info(id_).time_base, info(id_).time_factor, level);
}
int UpgradeType::maxRepeats() const {
    return info(id_).max_repeats;
}
UnitType UpgradeType::whatUpgrades() const {
    return UnitType(info(id_).what_upgrades);
}
UnitType UpgradeType::whatsRequired(int level) const {
    const auto& per_level = info(id_).required_per_level;
    // Levels outside 1 to the list's size give None. Level 2 reads entry 1.
    if (level < 1 || static_cast<size_t>(level) > per_level.size()) {
        return UnitTypes::None;
    }
    return UnitType(per_level[static_cast<size_t>(level - 1)]);
}

const std::set<UpgradeType>& UpgradeTypes::allUpgradeTypes() {
    // Built once on the first call. It keeps ids below None whose max_repeats is above zero.
    static const std::set<UpgradeType> all = [] {
        std::set<UpgradeType> s;
        for (int id = 0; id < UpgradeTypes::None.getID(); ++id) {
            if (info(id).max_repeats > 0) {
                s.insert(UpgradeType(id));
            }
        }
        return s;
    }();
    return all;
}

UpgradeType UpgradeTypes::getUpgradeType(const std::string& name) {
    // Linear scan where the first matching name wins. If nothing matches, Unknown is returned.
    for (int id = 0; id < UpgradeType::count; ++id) {
        if (info(id).name == name) {
            return UpgradeType(id);
        }
    }
    return UpgradeTypes::Unknown;
}

} // namespace BWAPI
