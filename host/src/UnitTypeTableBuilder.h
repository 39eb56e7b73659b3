#pragma once
// Building blocks of the unit type table: a chainable record builder and the fillers, each of
// which writes its own group of ids. Private to the host library.
#include <initializer_list>
#include <vector>

#include <BWAPI/Race.h>
#include <BWAPI/UnitType.h>

#include "TypeTables.h"

namespace BWAPI {
namespace detail {

class UnitRecord {
public:
    UnitRecord(const char* name, Race race);

    UnitRecord& price(int minerals, int gas);
    UnitRecord& build_time(int frames);
    UnitRecord& supply(int required_halves);
    UnitRecord& provides_supply(int halves);
    UnitRecord& durability(int hit_points, int shields, int armor);
    UnitRecord& size(UnitSizeType size);
    // Damage per hit; `hits` strikes per attack.
    UnitRecord& ground_weapon(int damage, int cooldown, int range, DamageType type = DamageTypes::Normal,
                              int hits = 1);
    UnitRecord& air_weapon(int damage, int cooldown, int range, DamageType type = DamageTypes::Normal,
                           int hits = 1);
    // The same weapon against ground and air.
    UnitRecord& weapon(int damage, int cooldown, int range, DamageType type = DamageTypes::Normal);
    // Pixels per frame; a positive speed makes the type mobile.
    UnitRecord& speed(double top_speed);
    UnitRecord& sight(int pixels);
    // The pixel extent of a unit around its centre; its tile size follows from it.
    UnitRecord& extent(int left, int up, int right, int down);
    // The tile footprint of a building; its pixel extent covers the whole footprint.
    UnitRecord& footprint(int tiles_wide, int tiles_high);
    UnitRecord& built_by(UnitType producer, int count = 1);
    // Needed besides the producer.
    UnitRecord& requires_units(std::initializer_list<UnitType> types);
    UnitRecord& flags(unsigned more);

    const UnitTypeInfo& info() const { return info_; }

private:
    UnitTypeInfo info_;
};

// Writes the record at the type's id.
void put(std::vector<UnitTypeInfo>& table, UnitType type, const UnitRecord& record);

void add_terran_unit_types(std::vector<UnitTypeInfo>& table);
void add_zerg_unit_types(std::vector<UnitTypeInfo>& table);
void add_protoss_unit_types(std::vector<UnitTypeInfo>& table);
void add_hero_unit_types(std::vector<UnitTypeInfo>& table);
// Resources, critters, campaign structures, beacons, traps and power-ups.
void add_neutral_unit_types(std::vector<UnitTypeInfo>& table);

} // namespace detail
} // namespace BWAPI
