/*
 * Tests the BWAPI static type tables for units, upgrades, techs and races against figures from the
 * game. The figures checked are ids, names and name lookup, prices, build times, supply in half
 * units, producers and requirements, weapons, sizes, footprints, flags and races. A
 * namespace-scope initialiser reads the unit table before main runs, so the table must already
 * answer during static initialisation. Ids that are out of range map to the table's Unknown entry,
 * which prices everything at zero, while a default-constructed type is None.
 */
#include <BWAPI/Race.h>
#include <BWAPI/TechType.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace BWAPI;

namespace {

// Plug-ins read type figures while their own statics are built; the table must already answer.
const int pylon_supply_during_static_init = UnitTypes::Protoss_Pylon.supplyProvided();

// Collects the ids of a requirement map's keys in the order the std::map keeps them. The tests
// below compare that order with ascending ids.
std::vector<int> ids_of(const std::map<UnitType, int>& units) {
    std::vector<int> ids;
    for (const auto& entry : units) {
        ids.push_back(entry.first.getID());
    }
    return ids;
}

TEST(UnitTypeTable, AnswersDuringStaticInitialisation) {
    // The value was read before main; 16 half units is the Pylon's 8 supply, as
    // SupplyProvidedInHalfUnits also expects.
    EXPECT_EQ(pylon_supply_during_static_init, 16);
}

TEST(UnitTypeTable, IdsAndNamesFollowTheGame) {
    struct Case {
        UnitType type;
        int id;
        const char* name;
    };
    // Ids do not follow race or unit order: Siege Mode is 30 while Tank Mode is 5. None and
    // Unknown sit at 228 and 233, above every real unit. Names are written with spaces, not
    // underscores.
    const Case cases[] = {
        {UnitTypes::Terran_Siege_Tank_Tank_Mode, 5, "Terran Siege Tank Tank Mode"},
        {UnitTypes::Terran_Siege_Tank_Siege_Mode, 30, "Terran Siege Tank Siege Mode"},
        {UnitTypes::Spell_Scanner_Sweep, 33, "Spell Scanner Sweep"},
        {UnitTypes::Zerg_Larva, 35, "Zerg Larva"},
        {UnitTypes::Zerg_Egg, 36, "Zerg Egg"},
        {UnitTypes::Zerg_Zergling, 37, "Zerg Zergling"},
        {UnitTypes::Zerg_Drone, 41, "Zerg Drone"},
        {UnitTypes::Protoss_Corsair, 60, "Protoss Corsair"},
        {UnitTypes::Protoss_Dark_Archon, 63, "Protoss Dark Archon"},
        {UnitTypes::Protoss_Probe, 64, "Protoss Probe"},
        {UnitTypes::Protoss_Zealot, 65, "Protoss Zealot"},
        {UnitTypes::Protoss_High_Templar, 67, "Protoss High Templar"},
        {UnitTypes::Protoss_Archon, 68, "Protoss Archon"},
        {UnitTypes::Protoss_Interceptor, 73, "Protoss Interceptor"},
        {UnitTypes::Protoss_Reaver, 83, "Protoss Reaver"},
        {UnitTypes::Protoss_Scarab, 85, "Protoss Scarab"},
        {UnitTypes::Spell_Disruption_Web, 105, "Spell Disruption Web"},
        {UnitTypes::Terran_Command_Center, 106, "Terran Command Center"},
        {UnitTypes::Terran_Factory, 113, "Terran Factory"},
        {UnitTypes::Terran_Starport, 114, "Terran Starport"},
        {UnitTypes::Terran_Science_Facility, 116, "Terran Science Facility"},
        {UnitTypes::Zerg_Hatchery, 131, "Zerg Hatchery"},
        {UnitTypes::Zerg_Lair, 132, "Zerg Lair"},
        {UnitTypes::Zerg_Hive, 133, "Zerg Hive"},
        {UnitTypes::Zerg_Spawning_Pool, 142, "Zerg Spawning Pool"},
        {UnitTypes::Protoss_Nexus, 154, "Protoss Nexus"},
        {UnitTypes::Protoss_Pylon, 156, "Protoss Pylon"},
        {UnitTypes::Protoss_Assimilator, 157, "Protoss Assimilator"},
        {UnitTypes::Protoss_Gateway, 160, "Protoss Gateway"},
        {UnitTypes::Protoss_Citadel_of_Adun, 163, "Protoss Citadel of Adun"},
        {UnitTypes::Protoss_Shield_Battery, 172, "Protoss Shield Battery"},
        {UnitTypes::Resource_Mineral_Field, 176, "Resource Mineral Field"},
        {UnitTypes::Resource_Vespene_Geyser, 188, "Resource Vespene Geyser"},
        {UnitTypes::Spell_Dark_Swarm, 202, "Spell Dark Swarm"},
        {UnitTypes::None, 228, "None"},
        {UnitTypes::Unknown, 233, "Unknown"},
    };
    // Each case is checked three ways: type to id, id back to name, and name back to type.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.type.getID(), c.id);
        EXPECT_EQ(UnitType(c.id).getName(), c.name);
        EXPECT_EQ(UnitTypes::getUnitType(c.name), c.type);
    }
}

TEST(UnitTypeTable, EveryIdOfTheGameIsNamedExceptTheUnusedOnes) {
    // These are the ids with no entry; every other id below UnitType::count must have a name.
    const std::set<int> unused = {119, 121, 145, 153, 158, 161, 179, 180, 181,
                                  182, 183, 185, 186, 187, 191, 192, 193};
    for (int id = 0; id < UnitType::count; ++id) {
        SCOPED_TRACE(id);
        const std::string& name = UnitType(id).getName();
        // A name is empty exactly when the id is unused, never contains an underscore, and looks
        // up to its own id, so no two ids share a name.
        EXPECT_EQ(name.empty(), unused.count(id) == 1);
        EXPECT_EQ(name.find('_'), std::string::npos);
        if (!name.empty()) {
            EXPECT_EQ(UnitTypes::getUnitType(name).getID(), id) << "names are unique";
        }
    }
    // allUnitTypes holds only the ids below 228 that are in use, 228 - 17 = 211 types, and leaves
    // None out.
    EXPECT_EQ(UnitTypes::allUnitTypes().size(), 228u - unused.size());
    EXPECT_EQ(UnitTypes::allUnitTypes().count(UnitTypes::None), 0u);
}

TEST(UnitTypeTable, GroupTypesHaveNamesOnly) {
    const char* names[] = {"All Units", "Men", "Buildings", "Factories"};
    // Ids 229 to 232 are the groups, which lie between None and Unknown; names[id - 229] maps 229
    // to "All Units".
    for (int id = 229; id <= 232; ++id) {
        UnitType group(id);
        EXPECT_EQ(group.getName(), names[id - 229]);
        // The four figures are added into one expectation that they total zero.
        EXPECT_EQ(group.mineralPrice() + group.gasPrice() + group.buildTime() + group.maxHitPoints(), 0);
    }
}

TEST(UnitTypeTable, UnknownIdsGiveTheUnknownTypePricedZero) {
    // -1 lies before the table and 234 and 500 lie past it, while 233 is Unknown itself; all four
    // must give the same zero-priced entry.
    for (int id : {-1, 234, 500, 233}) {
        SCOPED_TRACE(id);
        UnitType t(id);
        EXPECT_EQ(t, UnitTypes::Unknown);
        EXPECT_EQ(t.getName(), "Unknown");
        EXPECT_EQ(t.mineralPrice(), 0);
        EXPECT_EQ(t.gasPrice(), 0);
        EXPECT_EQ(t.supplyRequired(), 0);
        EXPECT_EQ(t.buildTime(), 0);
        // An unknown type has no producer, so whatBuilds gives None, and it has no required units.
        EXPECT_EQ(t.whatBuilds().first, UnitTypes::None);
        EXPECT_TRUE(t.requiredUnits().empty());
    }
    // A default-constructed type is None, not Unknown.
    EXPECT_EQ(UnitType(), UnitTypes::None);
    // Lookup needs the spaced name, so the identifier spelling with underscores gives Unknown.
    EXPECT_EQ(UnitTypes::getUnitType("Protoss_Zealot"), UnitTypes::Unknown);
}

TEST(UnitTypeTable, ProtossProductionFigures) {
    struct Case {
        UnitType type;
        int minerals, gas, supply_halves, frames;
        UnitType producer;
        int producer_count;
    };
    using namespace UnitTypes;
    // Supply is counted in half units: the Probe's 2 is 1 supply and the Carrier's 12 is 6.
    // Buildings need no supply. The Archon is made from two High Templar at no price. The Scarab
    // and the Interceptor are made by the unit that carries them.
    const Case cases[] = {
        {Protoss_Probe, 50, 0, 2, 300, Protoss_Nexus, 1},
        {Protoss_Zealot, 100, 0, 4, 600, Protoss_Gateway, 1},
        {Protoss_Dragoon, 125, 50, 4, 750, Protoss_Gateway, 1},
        {Protoss_High_Templar, 50, 150, 4, 750, Protoss_Gateway, 1},
        {Protoss_Dark_Templar, 125, 100, 4, 750, Protoss_Gateway, 1},
        {Protoss_Archon, 0, 0, 8, 300, Protoss_High_Templar, 2},
        {Protoss_Shuttle, 200, 0, 4, 900, Protoss_Robotics_Facility, 1},
        {Protoss_Reaver, 200, 100, 8, 1050, Protoss_Robotics_Facility, 1},
        {Protoss_Observer, 25, 75, 2, 600, Protoss_Robotics_Facility, 1},
        {Protoss_Scout, 275, 125, 6, 1200, Protoss_Stargate, 1},
        {Protoss_Corsair, 150, 100, 4, 600, Protoss_Stargate, 1},
        {Protoss_Carrier, 350, 250, 12, 2100, Protoss_Stargate, 1},
        {Protoss_Arbiter, 100, 350, 8, 2400, Protoss_Stargate, 1},
        {Protoss_Scarab, 15, 0, 0, 105, Protoss_Reaver, 1},
        {Protoss_Interceptor, 25, 0, 0, 300, Protoss_Carrier, 1},
        {Protoss_Nexus, 400, 0, 0, 1800, Protoss_Probe, 1},
        {Protoss_Pylon, 100, 0, 0, 450, Protoss_Probe, 1},
        {Protoss_Assimilator, 100, 0, 0, 600, Protoss_Probe, 1},
        {Protoss_Gateway, 150, 0, 0, 900, Protoss_Probe, 1},
        {Protoss_Robotics_Facility, 200, 200, 0, 1200, Protoss_Probe, 1},
        {Protoss_Templar_Archives, 150, 200, 0, 900, Protoss_Probe, 1},
        {Protoss_Arbiter_Tribunal, 200, 150, 0, 900, Protoss_Probe, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.getName());
        EXPECT_EQ(c.type.mineralPrice(), c.minerals);
        EXPECT_EQ(c.type.gasPrice(), c.gas);
        EXPECT_EQ(c.type.supplyRequired(), c.supply_halves);
        EXPECT_EQ(c.type.buildTime(), c.frames);
        EXPECT_EQ(c.type.whatBuilds().first, c.producer);
        // The second member is how many producers one unit takes; among these cases it is 2 only
        // for the Archon.
        EXPECT_EQ(c.type.whatBuilds().second, c.producer_count);
    }
}

TEST(UnitTypeTable, WeaponsDealTheirTypeOfDamagePerHitAndUnitsHaveTheirSize) {
    struct Case {
        UnitType type;
        UnitSizeType size;
        int ground_damage, ground_hits;
        DamageType ground_type;
        int air_damage, air_hits;
        DamageType air_type;
    };
    using namespace UnitTypes;
    // Short names keep each table row on one line.
    const DamageType N = DamageTypes::Normal, E = DamageTypes::Explosive, C = DamageTypes::Concussive,
                     none = DamageTypes::None;
    const UnitSizeType S = UnitSizeTypes::Small, M = UnitSizeTypes::Medium, L = UnitSizeTypes::Large;
    // Damage is given per hit: the Zealot hits twice for 8 on the ground and the Scout twice for
    // 14 in the air. A damage of 0 with 0 hits and damage type None means the unit has no weapon
    // against that target.
    const Case cases[] = {
        {Protoss_Zealot, S, 8, 2, N, 0, 0, none},
        {Protoss_Dragoon, L, 20, 1, E, 20, 1, E},
        {Protoss_Scout, L, 8, 1, N, 14, 2, E},
        {Terran_Marine, S, 6, 1, N, 6, 1, N},
        {Terran_Vulture, M, 20, 1, C, 0, 0, none},
        {Terran_Firebat, S, 8, 2, C, 0, 0, none},
        {Terran_Goliath, L, 12, 1, N, 10, 2, E},
        {Terran_Siege_Tank_Siege_Mode, L, 70, 1, E, 0, 0, none},
        {Zerg_Zergling, S, 5, 1, N, 0, 0, none},
        {Zerg_Hydralisk, M, 10, 1, E, 10, 1, E},
        {Zerg_Ultralisk, L, 20, 1, N, 0, 0, none},
        {Zerg_Mutalisk, S, 9, 1, N, 9, 1, N},
        {Protoss_Photon_Cannon, L, 20, 1, N, 20, 1, N},
        {Zerg_Sunken_Colony, L, 40, 1, E, 0, 0, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.getName());
        EXPECT_EQ(c.type.size(), c.size);
        EXPECT_EQ(c.type.groundDamage(), c.ground_damage);
        EXPECT_EQ(c.type.maxGroundHits(), c.ground_hits);
        EXPECT_EQ(c.type.groundDamageType(), c.ground_type);
        EXPECT_EQ(c.type.airDamage(), c.air_damage);
        EXPECT_EQ(c.type.maxAirHits(), c.air_hits);
        EXPECT_EQ(c.type.airDamageType(), c.air_type);
    }
    // The damage type and size type tables give their names as the plain words.
    EXPECT_EQ(DamageTypes::Concussive.getName(), "Concussive");
    EXPECT_EQ(UnitSizeTypes::Medium.getName(), "Medium");
}

TEST(UnitTypeTable, EveryUnitOfTheThreeRacesHasASize) {
    // Only units of the three playable races that have hit points must have a size; every other
    // type is skipped.
    for (UnitType type : UnitTypes::allUnitTypes()) {
        Race race = type.getRace();
        bool playable = race == Races::Zerg || race == Races::Terran || race == Races::Protoss;
        if (playable && type.maxHitPoints() > 0) {
            EXPECT_NE(type.size(), UnitSizeTypes::None) << type.getName();
        }
    }
}

TEST(UnitTypeTable, SupplyProvidedInHalfUnits) {
    struct Case {
        UnitType type;
        int halves;
    };
    using namespace UnitTypes;
    // Values are in half units: the Pylon's 16 is 8 supply, the Command Center's 20 is 10, and the
    // Hatchery's 2 is 1. A Gateway and a Zealot provide none.
    const Case cases[] = {{Protoss_Pylon, 16},         {Protoss_Nexus, 18}, {Terran_Supply_Depot, 16},
                          {Terran_Command_Center, 20}, {Zerg_Overlord, 16}, {Zerg_Hatchery, 2},
                          {Protoss_Gateway, 0},        {Protoss_Zealot, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.type.supplyProvided(), c.halves) << c.type.getName();
    }
}

TEST(UnitTypeTable, RequiredUnitsIncludeTheProducerInAscendingId) {
    struct Case {
        UnitType type;
        std::vector<int> ids;
    };
    using namespace UnitTypes;
    // The requirements include the producer along with any other units needed. A Gateway needs a
    // Probe (64) and a Nexus (154), the Archon needs only the High Templar (67), and a mineral
    // field needs nothing.
    const Case cases[] = {
        {Protoss_Probe, {154}},
        {Protoss_Nexus, {64}},
        {Protoss_Pylon, {64}},
        {Protoss_Gateway, {64, 154}},
        {Protoss_High_Templar, {160, 165}},
        {Protoss_Templar_Archives, {64, 163}},
        {Protoss_Citadel_of_Adun, {64, 164}},
        {Protoss_Cybernetics_Core, {64, 160}},
        {Protoss_Arbiter_Tribunal, {64, 165, 167}},
        {Protoss_Archon, {67}},
        {Protoss_Scarab, {83}},
        {Terran_Science_Vessel, {114, 115, 116}},
        {Resource_Mineral_Field, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ids_of(c.type.requiredUnits()), c.ids) << c.type.getName();
    }
    // The value in the map is a count: the Archon needs 2 High Templar.
    EXPECT_EQ(Protoss_Archon.requiredUnits().at(Protoss_High_Templar), 2);
}

TEST(UnitTypeTable, Footprints) {
    struct Case {
        UnitType type;
        int width, height;
    };
    using namespace UnitTypes;
    // Width and height are counted in 32-pixel tiles.
    const Case cases[] = {{Protoss_Nexus, 4, 3},          {Protoss_Pylon, 2, 2},
                          {Protoss_Gateway, 4, 3},        {Protoss_Assimilator, 4, 2},
                          {Protoss_Forge, 3, 2},          {Protoss_Photon_Cannon, 2, 2},
                          {Resource_Mineral_Field, 2, 1}, {Resource_Vespene_Geyser, 4, 2},
                          {Terran_Command_Center, 4, 3},  {Protoss_Probe, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.getName());
        EXPECT_EQ(c.type.tileWidth(), c.width);
        EXPECT_EQ(c.type.tileHeight(), c.height);
        // The pixel extent stays within the footprint.
        EXPECT_LE(c.type.dimensionLeft() + c.type.dimensionRight() + 1, 32 * c.width);
        EXPECT_LE(c.type.dimensionUp() + c.type.dimensionDown() + 1, 32 * c.height);
    }
}

// Each row checks ten flags at once. For example, the Assimilator is both a refinery and a
// resource container, the mineral field and the geyser count as buildings, and the Gateway needs
// psi.
TEST(UnitTypeTable, Flags) {
    struct Case {
        UnitType type;
        bool building, worker, refinery, depot, container, mineral, flyer, spell, psi, moves;
    };
    using namespace UnitTypes;
    // clang-format off
    const Case cases[] = {
        // type                    bld    wrk    ref    depot  cont   min    fly    spell  psi    moves
        {Protoss_Probe,            false, true,  false, false, false, false, false, false, false, true},
        {Protoss_Zealot,           false, false, false, false, false, false, false, false, false, true},
        {Protoss_Scout,            false, false, false, false, false, false, true,  false, false, true},
        {Protoss_Nexus,            true,  false, false, true,  false, false, false, false, false, false},
        {Protoss_Pylon,            true,  false, false, false, false, false, false, false, false, false},
        {Protoss_Gateway,          true,  false, false, false, false, false, false, false, true,  false},
        {Protoss_Assimilator,      true,  false, true,  false, true,  false, false, false, false, false},
        {Resource_Mineral_Field,   true,  false, false, false, true,  true,  false, false, false, false},
        {Resource_Vespene_Geyser,  true,  false, false, false, true,  false, false, false, false, false},
        {Spell_Scanner_Sweep,      false, false, false, false, false, false, false, true,  false, false},
        {Spell_Disruption_Web,     false, false, false, false, false, false, false, true,  false, false},
        {Spell_Dark_Swarm,         false, false, false, false, false, false, false, true,  false, false},
        {Terran_Siege_Tank_Siege_Mode, false, false, false, false, false, false, false, false, false, false},
        {Zerg_Hatchery,            true,  false, false, true,  false, false, false, false, false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.getName());
        EXPECT_EQ(c.type.isBuilding(), c.building);
        EXPECT_EQ(c.type.isWorker(), c.worker);
        EXPECT_EQ(c.type.isRefinery(), c.refinery);
        EXPECT_EQ(c.type.isResourceDepot(), c.depot);
        EXPECT_EQ(c.type.isResourceContainer(), c.container);
        EXPECT_EQ(c.type.isMineralField(), c.mineral);
        EXPECT_EQ(c.type.isFlyer(), c.flyer);
        EXPECT_EQ(c.type.isSpell(), c.spell);
        EXPECT_EQ(c.type.requiresPsi(), c.psi);
        // canMove is false for every building and spell listed, and for the tank in Siege Mode.
        EXPECT_EQ(c.type.canMove(), c.moves);
    }
}

TEST(UnitTypeTable, RacesOfTypes) {
    EXPECT_EQ(UnitTypes::Protoss_Probe.getRace(), Races::Protoss);
    EXPECT_EQ(UnitTypes::Terran_Marine.getRace(), Races::Terran);
    EXPECT_EQ(UnitTypes::Zerg_Drone.getRace(), Races::Zerg);
    // Resources belong to no race.
    EXPECT_EQ(UnitTypes::Resource_Mineral_Field.getRace(), Races::None);
}

TEST(UpgradeTypeTable, PricesAndTimesPerLevel) {
    struct Case {
        UpgradeType upgrade;
        int level, minerals, gas, frames;
    };
    using namespace UpgradeTypes;
    // Each higher level costs more. Ground Weapons adds 50 of each resource and 480 frames per
    // level, going from 100/4000 to 150/4480 to 200/4960. Plasma Shields adds 100 of each.
    const Case cases[] = {
        {Protoss_Ground_Weapons, 1, 100, 100, 4000}, {Protoss_Ground_Weapons, 2, 150, 150, 4480},
        {Protoss_Ground_Weapons, 3, 200, 200, 4960}, {Protoss_Plasma_Shields, 1, 200, 200, 4000},
        {Protoss_Plasma_Shields, 2, 300, 300, 4480}, {Protoss_Air_Armor, 2, 225, 225, 4480},
        {Singularity_Charge, 1, 150, 150, 2500},     {Leg_Enhancements, 1, 150, 150, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upgrade.getName() + " level " + std::to_string(c.level));
        EXPECT_EQ(c.upgrade.mineralPrice(c.level), c.minerals);
        EXPECT_EQ(c.upgrade.gasPrice(c.level), c.gas);
        EXPECT_EQ(c.upgrade.upgradeTime(c.level), c.frames);
    }
    EXPECT_EQ(Protoss_Ground_Weapons.mineralPrice(), 100) << "the default level is 1";
}

TEST(UpgradeTypeTable, ProtossUpgradesByBuilding) {
    struct Case {
        UpgradeType upgrade;
        const char* name;
        UnitType building;
        int max_level;
    };
    using namespace UpgradeTypes;
    // Each Protoss upgrade is listed with the building that researches it and its number of
    // levels, and getUpgradeType must find each one by its spaced name.
    const Case cases[] = {
        {Protoss_Ground_Weapons, "Protoss Ground Weapons", UnitTypes::Protoss_Forge, 3},
        {Protoss_Ground_Armor, "Protoss Ground Armor", UnitTypes::Protoss_Forge, 3},
        {Protoss_Plasma_Shields, "Protoss Plasma Shields", UnitTypes::Protoss_Forge, 3},
        {Protoss_Air_Weapons, "Protoss Air Weapons", UnitTypes::Protoss_Cybernetics_Core, 3},
        {Protoss_Air_Armor, "Protoss Air Armor", UnitTypes::Protoss_Cybernetics_Core, 3},
        {Singularity_Charge, "Singularity Charge", UnitTypes::Protoss_Cybernetics_Core, 1},
        {Leg_Enhancements, "Leg Enhancements", UnitTypes::Protoss_Citadel_of_Adun, 1},
        {Scarab_Damage, "Scarab Damage", UnitTypes::Protoss_Robotics_Support_Bay, 1},
        {Reaver_Capacity, "Reaver Capacity", UnitTypes::Protoss_Robotics_Support_Bay, 1},
        {Gravitic_Drive, "Gravitic Drive", UnitTypes::Protoss_Robotics_Support_Bay, 1},
        {Sensor_Array, "Sensor Array", UnitTypes::Protoss_Observatory, 1},
        {Gravitic_Boosters, "Gravitic Boosters", UnitTypes::Protoss_Observatory, 1},
        {Khaydarin_Amulet, "Khaydarin Amulet", UnitTypes::Protoss_Templar_Archives, 1},
        {Argus_Talisman, "Argus Talisman", UnitTypes::Protoss_Templar_Archives, 1},
        {Apial_Sensors, "Apial Sensors", UnitTypes::Protoss_Fleet_Beacon, 1},
        {Gravitic_Thrusters, "Gravitic Thrusters", UnitTypes::Protoss_Fleet_Beacon, 1},
        {Carrier_Capacity, "Carrier Capacity", UnitTypes::Protoss_Fleet_Beacon, 1},
        {Argus_Jewel, "Argus Jewel", UnitTypes::Protoss_Fleet_Beacon, 1},
        {Khaydarin_Core, "Khaydarin Core", UnitTypes::Protoss_Arbiter_Tribunal, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.upgrade.getName(), c.name);
        EXPECT_EQ(c.upgrade.whatUpgrades(), c.building);
        EXPECT_EQ(c.upgrade.maxRepeats(), c.max_level);
        EXPECT_EQ(c.upgrade.getRace(), Races::Protoss);
        EXPECT_EQ(UpgradeTypes::getUpgradeType(c.name), c.upgrade);
    }
}

TEST(UpgradeTypeTable, BuildingsNeededPerLevel) {
    using namespace UpgradeTypes;
    // whatsRequired(level) names the extra building a level needs. For Ground Weapons level 1
    // needs none, levels 2 and 3 need the Templar Archives, and level 4, past the maximum of 3,
    // gives None.
    EXPECT_EQ(Protoss_Ground_Weapons.whatsRequired(1), UnitTypes::None);
    EXPECT_EQ(Protoss_Ground_Weapons.whatsRequired(2), UnitTypes::Protoss_Templar_Archives);
    EXPECT_EQ(Protoss_Ground_Weapons.whatsRequired(3), UnitTypes::Protoss_Templar_Archives);
    EXPECT_EQ(Protoss_Ground_Weapons.whatsRequired(4), UnitTypes::None) << "beyond the last level";
    // Zerg Carapace needs a Lair for level 2 and a Hive for level 3, while Adrenal Glands needs a
    // Hive from level 1.
    EXPECT_EQ(Zerg_Carapace.whatsRequired(2), UnitTypes::Zerg_Lair);
    EXPECT_EQ(Zerg_Carapace.whatsRequired(3), UnitTypes::Zerg_Hive);
    EXPECT_EQ(Adrenal_Glands.whatsRequired(1), UnitTypes::Zerg_Hive);
}

TEST(UpgradeTypeTable, AllUpgradeTypesAreTheUsedIdsInOrder) {
    const std::set<int> unused = {18, 45, 46, 48, 50, 55, 56, 57, 58, 59, 60};
    std::vector<int> expected;
    // Every id below None's id either has a name or is one of the 11 unused ids, and
    // allUpgradeTypes must list exactly the named ids in ascending order.
    for (int id = 0; id < UpgradeTypes::None.getID(); ++id) {
        EXPECT_EQ(UpgradeType(id).getName().empty(), unused.count(id) == 1) << id;
        if (unused.count(id) == 0) {
            expected.push_back(id);
        }
    }
    std::vector<int> actual;
    for (UpgradeType u : UpgradeTypes::allUpgradeTypes()) {
        actual.push_back(u.getID());
    }
    EXPECT_EQ(actual, expected);
}

TEST(UpgradeTypeTable, UnknownIdsGiveTheUnknownUpgradePricedZero) {
    // -1 lies before the table, and 63 and 1000 lie past it.
    for (int id : {-1, 63, 1000}) {
        UpgradeType u(id);
        EXPECT_EQ(u, UpgradeTypes::Unknown);
        EXPECT_EQ(u.getName(), "Unknown");
        EXPECT_EQ(u.mineralPrice(1) + u.gasPrice(1) + u.upgradeTime(1), 0);
    }
    // A default-constructed upgrade is None, not Unknown.
    EXPECT_EQ(UpgradeType().getName(), "None");
}

// Archon Warp costs nothing and takes no research time, and whatResearches gives the High Templar
// itself rather than a building.
TEST(TechTypeTable, ArchonWarpNeedsNoResearch) {
    TechType warp = TechTypes::Archon_Warp;
    EXPECT_EQ(warp.getID(), 23);
    EXPECT_EQ(warp.getName(), "Archon Warp");
    EXPECT_EQ(warp.mineralPrice(), 0);
    EXPECT_EQ(warp.gasPrice(), 0);
    EXPECT_EQ(warp.researchTime(), 0);
    EXPECT_EQ(warp.whatResearches(), UnitTypes::Protoss_High_Templar);
    EXPECT_EQ(warp.getRace(), Races::Protoss);
}

TEST(TechTypeTable, NamesAndResearchers) {
    struct Case {
        TechType tech;
        const char* name;
        UnitType researcher;
    };
    // A tech can come from a building or from a unit such as the Medic or Ghost. None, and the
    // invalid id -1 that gives Unknown, both report no researcher.
    const Case cases[] = {
        {TechTypes::Stim_Packs, "Stim Packs", UnitTypes::Terran_Academy},
        {TechTypes::Psionic_Storm, "Psionic Storm", UnitTypes::Protoss_Templar_Archives},
        {TechTypes::Lurker_Aspect, "Lurker Aspect", UnitTypes::Zerg_Hydralisk_Den},
        {TechTypes::Healing, "Healing", UnitTypes::Terran_Medic},
        {TechTypes::Nuclear_Strike, "Nuclear Strike", UnitTypes::Terran_Ghost},
        {TechTypes::None, "None", UnitTypes::None},
        {TechType(-1), "Unknown", UnitTypes::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.tech.getName(), c.name);
        EXPECT_EQ(c.tech.whatResearches(), c.researcher) << c.name;
    }
    EXPECT_EQ(TechTypes::allTechTypes().count(TechTypes::Psionic_Storm), 1u);
    // 26 names no tech, so allTechTypes leaves it out while it holds Psionic Storm.
    EXPECT_EQ(TechTypes::allTechTypes().count(TechType(26)), 0u) << "an unused id";
}

TEST(RaceTable, NamesAndIds) {
    struct Case {
        Race race;
        int id;
        const char* name;
    };
    // The ids shown jump from 2 to 6, and both -1 and 99 give Unknown, id 8.
    const Case cases[] = {{Races::Zerg, 0, "Zerg"},       {Races::Terran, 1, "Terran"},
                          {Races::Protoss, 2, "Protoss"}, {Races::Random, 6, "Random"},
                          {Races::None, 7, "None"},       {Races::Unknown, 8, "Unknown"},
                          {Race(-1), 8, "Unknown"},       {Race(99), 8, "Unknown"}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.race.getID(), c.id) << c.name;
        EXPECT_EQ(c.race.getName(), c.name);
    }
    // getRace accepts the lowercase name, and a name it does not know gives Unknown.
    EXPECT_EQ(Races::getRace("protoss"), Races::Protoss);
    EXPECT_EQ(Races::getRace("Elves"), Races::Unknown);
    // Each race names its worker and its supply unit.
    EXPECT_EQ(Races::Protoss.getWorker(), UnitTypes::Protoss_Probe);
    EXPECT_EQ(Races::Protoss.getSupplyProvider(), UnitTypes::Protoss_Pylon);
}

} // namespace
