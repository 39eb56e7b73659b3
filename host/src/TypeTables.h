#pragma once
// The game facts behind UnitType, UpgradeType, TechType and Race: one record per id.
// Private to the host library.
#include <string>
#include <vector>

namespace BWAPI {
namespace detail {

struct WeaponInfo {
    int damage = 0;      // per hit
    int hits = 1;        // per attack
    int damage_type = 3; // DamageType id (Normal)
    int cooldown = 0;    // frames
    int range = 0;       // pixels
};

enum UnitFlag : unsigned {
    Building = 1u << 0,
    Worker = 1u << 1,
    Refinery = 1u << 2,
    ResourceDepot = 1u << 3,
    ResourceContainer = 1u << 4,
    MineralField = 1u << 5,
    Flyer = 1u << 6,
    Spell = 1u << 7,
    Addon = 1u << 8,
    RequiresPsi = 1u << 9,
    CanMove = 1u << 10,
    CanProduce = 1u << 11,
    Hero = 1u << 12,
    Special = 1u << 13, // critters, doodads, beacons, map markers: not in play
};

struct UnitTypeInfo {
    std::string name; // "Protoss Zealot"
    int race = 7;     // Race id
    int mineral_price = 0;
    int gas_price = 0;
    int supply_required = 0; // half units
    int supply_provided = 0; // half units
    int build_time = 0;      // frames
    int hit_points = 0;
    int shields = 0;
    int armor = 0;
    int size = 4; // UnitSizeType id (None)
    WeaponInfo ground;
    WeaponInfo air;
    double top_speed = 0; // pixels per frame
    int sight_range = 0;  // pixels
    int tile_width = 1;
    int tile_height = 1;
    int dim_left = 0, dim_up = 0, dim_right = 0, dim_down = 0; // pixels around the centre
    int what_builds = 228;                                     // UnitType id, None when nothing builds it
    int what_builds_count = 0;
    std::vector<int> required; // UnitType ids besides the producer (the accessor adds it)
    unsigned flags = 0;
};

struct UpgradeTypeInfo {
    std::string name;
    int race = 7;
    int mineral_base = 0, mineral_factor = 0;
    int gas_base = 0, gas_factor = 0;
    int time_base = 0, time_factor = 0;  // frames
    int max_repeats = 0;                 // 0: an unused id
    int what_upgrades = 228;             // UnitType id
    std::vector<int> required_per_level; // UnitType id needed for level i+1 (228: none)
};

struct TechTypeInfo {
    std::string name;
    int race = 7;
    int mineral_price = 0, gas_price = 0;
    int research_time = 0;
    int energy_used = 0;
    int what_researches = 228;
};

// Indexed by id; sizes UnitType::count, UpgradeType::count, TechType::count.
const std::vector<UnitTypeInfo>& unit_type_table();
const std::vector<UpgradeTypeInfo>& upgrade_type_table();
const std::vector<TechTypeInfo>& tech_type_table();

} // namespace detail
} // namespace BWAPI
