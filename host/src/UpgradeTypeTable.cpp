// Every upgrade of the game. Level n costs base + (n - 1) * step in minerals, gas and frames.
#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>

#include "TypeTables.h"

namespace BWAPI {
namespace detail {

namespace {
// One upgrade written in the compact form listed below. to_info expands it into an
// UpgradeTypeInfo.
struct UpgradeRow {
    UpgradeType id;
    const char* name;
    Race race;
    UnitType building; // whatUpgrades
    // Number of levels. It is also how many entries of needs are copied.
    int max_level;
    // price_step is added per level to minerals and to gas alike.
    int minerals, gas, price_step;
    // frames is the level 1 time, and time_step is what each further level adds.
    int frames, time_step;
    UnitType needs[3]; // the building needed for levels 1, 2 and 3 (None: nothing more)
};

// Copies a row field by field. The single price_step feeds both mineral_factor and gas_factor, so
// minerals and gas rise by the same amount per level.
UpgradeTypeInfo to_info(const UpgradeRow& row) {
    UpgradeTypeInfo info;
    info.name = row.name;
    info.race = row.race.getID();
    info.mineral_base = row.minerals;
    info.gas_base = row.gas;
    info.mineral_factor = row.price_step;
    info.gas_factor = row.price_step;
    info.time_base = row.frames;
    info.time_factor = row.time_step;
    info.max_repeats = row.max_level;
    info.what_upgrades = row.building.getID();
    // Copies needs[0] up to needs[max_level - 1], so max_level must stay at most 3, the size of
    // needs. In a one-level row with {none}, only needs[0] is read.
    for (int level = 0; level < row.max_level; ++level) {
        info.required_per_level.push_back(row.needs[level].getID());
    }
    return info;
}

// Builds the full table indexed by upgrade id. Listed upgrades are written to their own slots, and
// then None and Unknown get their names.
std::vector<UpgradeTypeInfo> build_upgrade_type_table() {
    using namespace UnitTypes;
    using namespace UpgradeTypes;
    const Race T = Races::Terran, Z = Races::Zerg, P = Races::Protoss;
    // Weapons and armour take 4000 frames at level 1 and 480 more per level.
    const int L = 4000, S = 480;
    // Marks a level that needs no further building. whatsRequired returns this None for that
    // level.
    const UnitType none = UnitTypes::None;
    // clang-format off
    const UpgradeRow rows[] = {
        // id, name, race, building, levels, minerals, gas, price step, frames, time step, needs per level
        {Terran_Infantry_Armor, "Terran Infantry Armor", T, Terran_Engineering_Bay, 3, 100, 100, 75, L, S, {none, Terran_Science_Facility, Terran_Science_Facility}},
        {Terran_Vehicle_Plating, "Terran Vehicle Plating", T, Terran_Armory, 3, 100, 100, 75, L, S, {none, Terran_Science_Facility, Terran_Science_Facility}},
        {Terran_Ship_Plating, "Terran Ship Plating", T, Terran_Armory, 3, 150, 150, 75, L, S, {none, Terran_Science_Facility, Terran_Science_Facility}},
        {Zerg_Carapace, "Zerg Carapace", Z, Zerg_Evolution_Chamber, 3, 150, 150, 75, L, S, {none, Zerg_Lair, Zerg_Hive}},
        {Zerg_Flyer_Carapace, "Zerg Flyer Carapace", Z, Zerg_Spire, 3, 150, 150, 75, L, S, {none, Zerg_Lair, Zerg_Hive}},
        {Protoss_Ground_Armor, "Protoss Ground Armor", P, Protoss_Forge, 3, 100, 100, 75, L, S, {none, Protoss_Templar_Archives, Protoss_Templar_Archives}},
        {Protoss_Air_Armor, "Protoss Air Armor", P, Protoss_Cybernetics_Core, 3, 150, 150, 75, L, S, {none, Protoss_Fleet_Beacon, Protoss_Fleet_Beacon}},
        {Terran_Infantry_Weapons, "Terran Infantry Weapons", T, Terran_Engineering_Bay, 3, 100, 100, 75, L, S, {none, Terran_Science_Facility, Terran_Science_Facility}},
        {Terran_Vehicle_Weapons, "Terran Vehicle Weapons", T, Terran_Armory, 3, 100, 100, 75, L, S, {none, Terran_Science_Facility, Terran_Science_Facility}},
        {Terran_Ship_Weapons, "Terran Ship Weapons", T, Terran_Armory, 3, 100, 100, 50, L, S, {none, Terran_Science_Facility, Terran_Science_Facility}},
        {Zerg_Melee_Attacks, "Zerg Melee Attacks", Z, Zerg_Evolution_Chamber, 3, 100, 100, 50, L, S, {none, Zerg_Lair, Zerg_Hive}},
        {Zerg_Missile_Attacks, "Zerg Missile Attacks", Z, Zerg_Evolution_Chamber, 3, 100, 100, 50, L, S, {none, Zerg_Lair, Zerg_Hive}},
        {Zerg_Flyer_Attacks, "Zerg Flyer Attacks", Z, Zerg_Spire, 3, 100, 100, 75, L, S, {none, Zerg_Lair, Zerg_Hive}},
        {Protoss_Ground_Weapons, "Protoss Ground Weapons", P, Protoss_Forge, 3, 100, 100, 50, L, S, {none, Protoss_Templar_Archives, Protoss_Templar_Archives}},
        {Protoss_Air_Weapons, "Protoss Air Weapons", P, Protoss_Cybernetics_Core, 3, 100, 100, 75, L, S, {none, Protoss_Fleet_Beacon, Protoss_Fleet_Beacon}},
        {Protoss_Plasma_Shields, "Protoss Plasma Shields", P, Protoss_Forge, 3, 200, 200, 100, L, S, {none, Protoss_Cybernetics_Core, Protoss_Cybernetics_Core}},
        {U_238_Shells, "U-238 Shells", T, Terran_Academy, 1, 150, 150, 0, 1500, 0, {none}},
        {Ion_Thrusters, "Ion Thrusters", T, Terran_Machine_Shop, 1, 100, 100, 0, 1500, 0, {none}},
        {Titan_Reactor, "Titan Reactor", T, Terran_Science_Facility, 1, 150, 150, 0, 2500, 0, {none}},
        {Ocular_Implants, "Ocular Implants", T, Terran_Covert_Ops, 1, 100, 100, 0, 2500, 0, {none}},
        {Moebius_Reactor, "Moebius Reactor", T, Terran_Covert_Ops, 1, 150, 150, 0, 2500, 0, {none}},
        {Apollo_Reactor, "Apollo Reactor", T, Terran_Control_Tower, 1, 200, 200, 0, 2500, 0, {none}},
        {Colossus_Reactor, "Colossus Reactor", T, Terran_Physics_Lab, 1, 150, 150, 0, 2500, 0, {none}},
        {Ventral_Sacs, "Ventral Sacs", Z, Zerg_Lair, 1, 200, 200, 0, 2400, 0, {none}},
        {Antennae, "Antennae", Z, Zerg_Lair, 1, 150, 150, 0, 2000, 0, {none}},
        {Pneumatized_Carapace, "Pneumatized Carapace", Z, Zerg_Lair, 1, 150, 150, 0, 2000, 0, {none}},
        {Metabolic_Boost, "Metabolic Boost", Z, Zerg_Spawning_Pool, 1, 100, 100, 0, 1500, 0, {none}},
        {Adrenal_Glands, "Adrenal Glands", Z, Zerg_Spawning_Pool, 1, 200, 200, 0, 1500, 0, {Zerg_Hive}},
        {Muscular_Augments, "Muscular Augments", Z, Zerg_Hydralisk_Den, 1, 150, 150, 0, 1500, 0, {Zerg_Lair}},
        {Grooved_Spines, "Grooved Spines", Z, Zerg_Hydralisk_Den, 1, 150, 150, 0, 1500, 0, {Zerg_Lair}},
        {Gamete_Meiosis, "Gamete Meiosis", Z, Zerg_Queens_Nest, 1, 150, 150, 0, 2500, 0, {none}},
        {Metasynaptic_Node, "Metasynaptic Node", Z, Zerg_Defiler_Mound, 1, 150, 150, 0, 2500, 0, {none}},
        {Singularity_Charge, "Singularity Charge", P, Protoss_Cybernetics_Core, 1, 150, 150, 0, 2500, 0, {none}},
        {Leg_Enhancements, "Leg Enhancements", P, Protoss_Citadel_of_Adun, 1, 150, 150, 0, 2000, 0, {none}},
        {Scarab_Damage, "Scarab Damage", P, Protoss_Robotics_Support_Bay, 1, 200, 200, 0, 2500, 0, {none}},
        {Reaver_Capacity, "Reaver Capacity", P, Protoss_Robotics_Support_Bay, 1, 200, 200, 0, 2500, 0, {none}},
        {Gravitic_Drive, "Gravitic Drive", P, Protoss_Robotics_Support_Bay, 1, 200, 200, 0, 2500, 0, {none}},
        {Sensor_Array, "Sensor Array", P, Protoss_Observatory, 1, 150, 150, 0, 2000, 0, {none}},
        {Gravitic_Boosters, "Gravitic Boosters", P, Protoss_Observatory, 1, 150, 150, 0, 2000, 0, {none}},
        {Khaydarin_Amulet, "Khaydarin Amulet", P, Protoss_Templar_Archives, 1, 150, 150, 0, 2500, 0, {none}},
        {Apial_Sensors, "Apial Sensors", P, Protoss_Fleet_Beacon, 1, 100, 100, 0, 2500, 0, {none}},
        {Gravitic_Thrusters, "Gravitic Thrusters", P, Protoss_Fleet_Beacon, 1, 200, 200, 0, 2500, 0, {none}},
        {Carrier_Capacity, "Carrier Capacity", P, Protoss_Fleet_Beacon, 1, 100, 100, 0, 1500, 0, {none}},
        {Khaydarin_Core, "Khaydarin Core", P, Protoss_Arbiter_Tribunal, 1, 150, 150, 0, 2500, 0, {none}},
        {Argus_Jewel, "Argus Jewel", P, Protoss_Fleet_Beacon, 1, 100, 100, 0, 2500, 0, {none}},
        {Argus_Talisman, "Argus Talisman", P, Protoss_Templar_Archives, 1, 150, 150, 0, 2500, 0, {none}},
        {Caduceus_Reactor, "Caduceus Reactor", T, Terran_Academy, 1, 150, 150, 0, 2500, 0, {none}},
        {Chitinous_Plating, "Chitinous Plating", Z, Zerg_Ultralisk_Cavern, 1, 150, 150, 0, 2000, 0, {none}},
        {Anabolic_Synthesis, "Anabolic Synthesis", Z, Zerg_Ultralisk_Cavern, 1, 200, 200, 0, 2000, 0, {none}},
        {Charon_Boosters, "Charon Boosters", T, Terran_Machine_Shop, 1, 100, 100, 0, 2000, 0, {Terran_Armory}},
    };
    // clang-format on

    // Ids the game leaves unused keep the default record: no name, no levels.
    std::vector<UpgradeTypeInfo> table(static_cast<size_t>(UpgradeType::count));
    // Each row lands at the slot of its own id, so the order of rows does not matter. A second row
    // with the same id would overwrite the first.
    for (const UpgradeRow& row : rows) {
        // Example: Terran Ship Weapons (100/100, step 50, 4000 frames, step 480) costs 150/150 and
        // takes 4480 frames at level 2, and 200/200 and 4960 frames at level 3.
        table[static_cast<size_t>(row.id.getID())] = to_info(row);
    }
    // Set after the rows so that getUpgradeType finds both names. Only Unknown also gets a race;
    // None keeps the default one.
    table[static_cast<size_t>(UpgradeTypes::None.getID())].name = "None";
    table[static_cast<size_t>(UpgradeTypes::Unknown.getID())].name = "Unknown";
    table[static_cast<size_t>(UpgradeTypes::Unknown.getID())].race = Races::Unknown.getID();
    return table;
}
} // namespace

// Built on first use, so it is ready during the static initialisation of a plug-in.
const std::vector<UpgradeTypeInfo>& upgrade_type_table() {
    // A function-local static: C++11 runs its initialiser once, on the first call, even when
    // several threads reach it together. The reference stays valid until the program ends.
    static const std::vector<UpgradeTypeInfo> table = build_upgrade_type_table();
    return table;
}

} // namespace detail
} // namespace BWAPI
