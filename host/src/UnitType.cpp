/*
 * Answers each UnitType query by reading the row for the type's id from the shared unit type
 * table. Weapon hit counts and damage types report nothing when that weapon's damage is zero, and
 * canAttack adds two types by id. Requirement maps, the set of named types and the name lookup are
 * each derived from the table once, on first use, and kept as function statics. The row pointer is
 * also cached on first call; unit_type_table builds the whole table before returning, so the cache
 * only ever sees it complete.
 */
#include <BWAPI/UnitType.h>

#include "TypeTables.h"

#include <unordered_map>
#include <vector>

namespace BWAPI {

using detail::unit_type_table;
using detail::UnitTypeInfo;

namespace {
// Every query of a type reads its row: the table's address is taken once, here in this file, so
// that the lookup is inlined into each query instead of calling into the table's own file.
const UnitTypeInfo& info(int id) {
    // The vector is const and never resized, so the data pointer taken on the first call stays
    // valid for the program's life.
    static const UnitTypeInfo* const rows = unit_type_table().data();
    // There is no range check: every caller must pass an id in [0, UnitType::count).
    return rows[static_cast<size_t>(id)];
}
bool has(int id, unsigned flag) {
    // Flags form a bit set and a type may carry several at once, for example Flyer | CanProduce
    // for the Carrier.
    return (info(id).flags & flag) != 0;
}

// The producer goes in first with its count, then each extra requirement with count 1. Because
// emplace leaves an existing key untouched, a requirement naming the producer again keeps the
// producer's count; the Archon yields {High Templar: 2}.
std::vector<std::map<UnitType, int>> build_requirements() {
    std::vector<std::map<UnitType, int>> all(UnitType::count);
    for (int id = 0; id < UnitType::count; ++id) {
        const UnitTypeInfo& t = info(id);
        // Types whose producer is None get no producer entry, so unused ids end with an empty map.
        if (t.what_builds != UnitTypes::None.getID()) {
            all[id][UnitType(t.what_builds)] = t.what_builds_count;
        }
        for (int r : t.required) {
            all[id].emplace(UnitType(r), 1);
        }
    }
    return all;
}
} // namespace

const std::string& UnitType::getName() const {
    return info(id_).name;
}
Race UnitType::getRace() const {
    return Race(info(id_).race);
}

std::pair<UnitType, int> UnitType::whatBuilds() const {
    return {UnitType(info(id_).what_builds), info(id_).what_builds_count};
}

const std::map<UnitType, int>& UnitType::requiredUnits() const {
    // Built on the first call and shared by all later ones; the returned reference stays valid for
    // the program's life.
    static const std::vector<std::map<UnitType, int>> requirements = build_requirements();
    return requirements[static_cast<size_t>(id_)];
}

int UnitType::mineralPrice() const {
    return info(id_).mineral_price;
}
int UnitType::gasPrice() const {
    return info(id_).gas_price;
}
int UnitType::supplyRequired() const {
    return info(id_).supply_required;
}
int UnitType::supplyProvided() const {
    return info(id_).supply_provided;
}
int UnitType::buildTime() const {
    return info(id_).build_time;
}
int UnitType::maxHitPoints() const {
    return info(id_).hit_points;
}
int UnitType::maxShields() const {
    return info(id_).shields;
}
int UnitType::armor() const {
    return info(id_).armor;
}
UnitSizeType UnitType::size() const {
    return UnitSizeType(info(id_).size);
}
int UnitType::groundDamage() const {
    return info(id_).ground.damage;
}
int UnitType::maxGroundHits() const {
    // A zero-damage weapon reports 0 hits and no damage type even when its record set them; the
    // Reaver's ground weapon, with damage 0, gives 0 hits and None.
    return info(id_).ground.damage > 0 ? info(id_).ground.hits : 0;
}
DamageType UnitType::groundDamageType() const {
    return info(id_).ground.damage > 0 ? DamageType(info(id_).ground.damage_type) : DamageTypes::None;
}
int UnitType::groundCooldown() const {
    return info(id_).ground.cooldown;
}
int UnitType::groundRange() const {
    return info(id_).ground.range;
}
int UnitType::airDamage() const {
    return info(id_).air.damage;
}
int UnitType::maxAirHits() const {
    return info(id_).air.damage > 0 ? info(id_).air.hits : 0;
}
DamageType UnitType::airDamageType() const {
    return info(id_).air.damage > 0 ? DamageType(info(id_).air.damage_type) : DamageTypes::None;
}
int UnitType::airCooldown() const {
    return info(id_).air.cooldown;
}
int UnitType::airRange() const {
    return info(id_).air.range;
}
double UnitType::topSpeed() const {
    return info(id_).top_speed;
}
int UnitType::sightRange() const {
    return info(id_).sight_range;
}
int UnitType::tileWidth() const {
    return info(id_).tile_width;
}
int UnitType::tileHeight() const {
    return info(id_).tile_height;
}
int UnitType::dimensionLeft() const {
    return info(id_).dim_left;
}
int UnitType::dimensionUp() const {
    return info(id_).dim_up;
}
int UnitType::dimensionRight() const {
    return info(id_).dim_right;
}
int UnitType::dimensionDown() const {
    return info(id_).dim_down;
}

bool UnitType::isBuilding() const {
    return has(id_, detail::Building);
}
bool UnitType::isWorker() const {
    return has(id_, detail::Worker);
}
bool UnitType::isRefinery() const {
    return has(id_, detail::Refinery);
}
bool UnitType::isResourceDepot() const {
    return has(id_, detail::ResourceDepot);
}
bool UnitType::isResourceContainer() const {
    return has(id_, detail::ResourceContainer);
}
bool UnitType::isMineralField() const {
    return has(id_, detail::MineralField);
}
bool UnitType::isFlyer() const {
    return has(id_, detail::Flyer);
}
bool UnitType::isSpell() const {
    return has(id_, detail::Spell);
}
bool UnitType::isAddon() const {
    return has(id_, detail::Addon);
}
bool UnitType::requiresPsi() const {
    return has(id_, detail::RequiresPsi);
}
bool UnitType::canMove() const {
    return has(id_, detail::CanMove);
}
bool UnitType::canProduce() const {
    return has(id_, detail::CanProduce);
}
bool UnitType::canAttack() const {
    // The Reaver and Carrier damage only through the units they build, so their own weapon damage
    // is zero and they are matched by id instead.
    return info(id_).ground.damage > 0 || info(id_).air.damage > 0 ||
           id_ == UnitTypes::Protoss_Reaver.getID() || id_ == UnitTypes::Protoss_Carrier.getID();
}

const std::set<UnitType>& UnitTypes::allUnitTypes() {
    static const std::set<UnitType> all = [] {
        std::set<UnitType> s;
        // Stops before None's id and skips ids the table left unnamed.
        for (int id = 0; id < UnitTypes::None.getID(); ++id) {
            if (!info(id).name.empty()) {
                s.insert(UnitType(id));
            }
        }
        return s;
    }();
    return all;
}

UnitType UnitTypes::getUnitType(const std::string& name) {
    static const std::unordered_map<std::string, int> by_name = [] {
        std::unordered_map<std::string, int> m;
        // Unlike allUnitTypes this covers every id up to count, so None and Unknown can be found
        // by name; if two ids shared a name, emplace would keep the lower id.
        for (int id = 0; id < UnitType::count; ++id) {
            if (!info(id).name.empty()) {
                m.emplace(info(id).name, id);
            }
        }
        return m;
    }();
    auto it = by_name.find(name);
    // Matching is exact and case-sensitive; any name not in the map yields Unknown.
    return it == by_name.end() ? UnitTypes::Unknown : UnitType(it->second);
}

} // namespace BWAPI
