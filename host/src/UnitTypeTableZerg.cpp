// Zerg units and buildings. Supply in half units, times in frames, distances in pixels.
// Units hatch from Larvae; morphs (Guardian, Devourer, Lurker, Lair, Hive, Greater Spire,
// colonies) are built by the unit they start from and cost only the difference.
#include "UnitTypeTableBuilder.h"

namespace BWAPI {
namespace detail {

namespace {
// Fills the Zerg unit rows. Most units name Zerg_Larva as builder. Morphs name the unit they start
// from: the Mutalisk for the Guardian, Devourer and Cocoon, and the Hydralisk for the Lurker Egg
// and Lurker.
void add_zerg_units(std::vector<UnitTypeInfo>& t) {
    using namespace UnitTypes;
    // Short alias for the race shared by every record in this function.
    const Race Z = Races::Zerg;

    // The Larva and the Egg get no price, build time or supply call. The Larva is built by the
    // Hatchery and the Egg by the Larva.
    put(t, Zerg_Larva,
        UnitRecord("Zerg Larva", Z)
            .size(UnitSizeTypes::Small)
            .durability(25, 0, 10)
            .sight(128)
            .extent(8, 8, 7, 7)
            .built_by(Zerg_Hatchery));
    // Uses the same extent as the Lurker Egg, and the same durability and sight.
    put(t, Zerg_Egg,
        UnitRecord("Zerg Egg", Z)
            .size(UnitSizeTypes::Medium)
            .durability(200, 0, 10)
            .sight(128)
            .extent(16, 16, 15, 15)
            .built_by(Zerg_Larva));
    // Hatches in pairs; the figures are those of one Zergling, the price that of the pair.
    put(t, Zerg_Zergling,
        UnitRecord("Zerg Zergling", Z)
            .size(UnitSizeTypes::Small)
            .price(50, 0)
            .build_time(420)
            .supply(1)
            .durability(35, 0, 0)
            .ground_weapon(5, 8, 15)
            .speed(5.57)
            .sight(160)
            .extent(8, 4, 7, 11)
            .built_by(Zerg_Larva)
            .requires_units({Zerg_Spawning_Pool}));
    // supply(2) is one whole supply, twice a single Zergling's supply(1). One weapon call is made
    // here, where the Zergling and Drone use ground_weapon.
    put(t, Zerg_Hydralisk,
        UnitRecord("Zerg Hydralisk", Z)
            .size(UnitSizeTypes::Medium)
            .price(75, 25)
            .build_time(420)
            .supply(2)
            .durability(80, 0, 0)
            .weapon(10, 15, 128, DamageTypes::Explosive)
            .speed(3.66)
            .sight(192)
            .extent(10, 10, 10, 12)
            .built_by(Zerg_Larva)
            .requires_units({Zerg_Hydralisk_Den}));
    // supply(8) is four whole supply, the largest in this function.
    put(t, Zerg_Ultralisk,
        UnitRecord("Zerg Ultralisk", Z)
            .size(UnitSizeTypes::Large)
            .price(200, 200)
            .build_time(900)
            .supply(8)
            .durability(400, 0, 1)
            .ground_weapon(20, 15, 25)
            .speed(5.12)
            .sight(224)
            .extent(19, 16, 18, 15)
            .built_by(Zerg_Larva)
            .requires_units({Zerg_Ultralisk_Cavern}));
    // Built by the Queen, with no price, build time or supply call, so no cost is entered for it.
    put(t, Zerg_Broodling,
        UnitRecord("Zerg Broodling", Z)
            .size(UnitSizeTypes::Small)
            .durability(30, 0, 0)
            .ground_weapon(4, 15, 2)
            .speed(6.0)
            .sight(160)
            .extent(9, 9, 9, 9)
            .built_by(Zerg_Queen));
    // Carries the Worker flag. zerg_building below names the Drone as builder before any later
    // built_by in a chain.
    put(t, Zerg_Drone,
        UnitRecord("Zerg Drone", Z)
            .size(UnitSizeTypes::Small)
            .price(50, 0)
            .build_time(300)
            .supply(2)
            .durability(40, 0, 0)
            .ground_weapon(5, 22, 32)
            .speed(4.92)
            .sight(224)
            .extent(11, 11, 11, 11)
            .built_by(Zerg_Larva)
            .flags(Worker));
    // Provides supply rather than using it: provides_supply(16) is eight whole supply, the same as
    // the Terran Supply Depot.
    put(t, Zerg_Overlord,
        UnitRecord("Zerg Overlord", Z)
            .size(UnitSizeTypes::Large)
            .price(100, 0)
            .build_time(600)
            .provides_supply(16)
            .durability(200, 0, 0)
            .speed(0.83)
            .sight(288)
            .extent(25, 25, 24, 24)
            .built_by(Zerg_Larva)
            .flags(Flyer));
    // Needs the Spire. It is the builder named by the Guardian, Devourer and Cocoon records.
    put(t, Zerg_Mutalisk,
        UnitRecord("Zerg Mutalisk", Z)
            .size(UnitSizeTypes::Small)
            .price(100, 100)
            .build_time(600)
            .supply(4)
            .durability(120, 0, 0)
            .weapon(9, 30, 96)
            .speed(6.67)
            .sight(224)
            .extent(22, 22, 21, 21)
            .built_by(Zerg_Larva)
            .requires_units({Zerg_Spire})
            .flags(Flyer));
    // A morph priced at 50/100 on top of the Mutalisk it starts from. It needs the Greater Spire
    // rather than the Spire.
    put(t, Zerg_Guardian,
        UnitRecord("Zerg Guardian", Z)
            .size(UnitSizeTypes::Large)
            .price(50, 100)
            .build_time(600)
            .supply(4)
            .durability(150, 0, 2)
            .ground_weapon(20, 30, 256)
            .speed(2.5)
            .sight(352)
            .extent(22, 22, 21, 21)
            .built_by(Zerg_Mutalisk)
            .requires_units({Zerg_Greater_Spire})
            .flags(Flyer));
    // Has no weapon call. Its Queens Nest prerequisite is also what the Hive requires.
    put(t, Zerg_Queen,
        UnitRecord("Zerg Queen", Z)
            .size(UnitSizeTypes::Medium)
            .price(100, 100)
            .build_time(750)
            .supply(4)
            .durability(120, 0, 0)
            .speed(6.67)
            .sight(320)
            .extent(24, 24, 23, 23)
            .built_by(Zerg_Larva)
            .requires_units({Zerg_Queens_Nest})
            .flags(Flyer));
    // Has no weapon call, and its one durability figure differs from the Hydralisk's.
    put(t, Zerg_Defiler,
        UnitRecord("Zerg Defiler", Z)
            .size(UnitSizeTypes::Medium)
            .price(50, 150)
            .build_time(750)
            .supply(4)
            .durability(80, 0, 1)
            .speed(4.0)
            .sight(320)
            .extent(13, 12, 13, 12)
            .built_by(Zerg_Larva)
            .requires_units({Zerg_Defiler_Mound}));
    // Hatches in pairs, like the Zergling.
    put(t, Zerg_Scourge,
        UnitRecord("Zerg Scourge", Z)
            .size(UnitSizeTypes::Small)
            .price(25, 75)
            .build_time(450)
            .supply(1)
            .durability(25, 0, 0)
            .air_weapon(110, 1, 3)
            .speed(6.67)
            .sight(160)
            .extent(12, 12, 11, 11)
            .built_by(Zerg_Larva)
            .requires_units({Zerg_Spire})
            .flags(Flyer));
    // Built by the Infested Command Center, whose own builder is a Terran type.
    put(t, Zerg_Infested_Terran,
        UnitRecord("Zerg Infested Terran", Z)
            .size(UnitSizeTypes::Small)
            .price(100, 50)
            .build_time(600)
            .supply(2)
            .durability(60, 0, 0)
            .ground_weapon(500, 1, 3)
            .speed(5.82)
            .sight(160)
            .extent(8, 9, 8, 10)
            .built_by(Zerg_Infested_Command_Center));
    // Built by the Mutalisk, with no price, build time or supply call, and flagged Flyer like the
    // Mutalisk.
    put(t, Zerg_Cocoon,
        UnitRecord("Zerg Cocoon", Z)
            .size(UnitSizeTypes::Large)
            .durability(200, 0, 0)
            .sight(128)
            .extent(16, 16, 15, 15)
            .built_by(Zerg_Mutalisk)
            .flags(Flyer));
    // The Devourer shares the Guardian's builder, prerequisite, extent and supply, but has an air
    // weapon only.
    put(t, Zerg_Devourer,
        UnitRecord("Zerg Devourer", Z)
            .size(UnitSizeTypes::Large)
            .price(150, 50)
            .build_time(600)
            .supply(4)
            .durability(250, 0, 2)
            .air_weapon(25, 100, 192, DamageTypes::Explosive)
            .speed(5.0)
            .sight(320)
            .extent(22, 22, 21, 21)
            .built_by(Zerg_Mutalisk)
            .requires_units({Zerg_Greater_Spire})
            .flags(Flyer));
    // Like the Egg: durability, sight and extent only, with the Hydralisk as builder.
    put(t, Zerg_Lurker_Egg,
        UnitRecord("Zerg Lurker Egg", Z)
            .size(UnitSizeTypes::Medium)
            .durability(200, 0, 10)
            .sight(128)
            .extent(16, 16, 15, 15)
            .built_by(Zerg_Hydralisk));
    // Has no requires_units call. The only tie to its source unit is built_by(Zerg_Hydralisk).
    put(t, Zerg_Lurker,
        UnitRecord("Zerg Lurker", Z)
            .size(UnitSizeTypes::Large)
            .price(50, 100)
            .build_time(600)
            .supply(4)
            .durability(125, 0, 1)
            .ground_weapon(20, 37, 192)
            .speed(5.82)
            .sight(256)
            .extent(15, 15, 16, 16)
            .built_by(Zerg_Hydralisk));
}

// Drones become the buildings they make.
UnitRecord zerg_building(const char* name, int minerals, int gas, int frames, int tiles_wide,
                         int tiles_high) {
    // Shared base for Zerg buildings, like the Terran helper but with the Drone as builder and
    // sight 256. Several callers chain a later sight and built_by; for example, Lair names
    // Zerg_Hatchery and sight(320).
    return UnitRecord(name, Races::Zerg)
        .price(minerals, gas)
        .build_time(frames)
        .footprint(tiles_wide, tiles_high)
        .built_by(UnitTypes::Zerg_Drone)
        .sight(256);
}

// Fills the Zerg building rows, mostly through zerg_building. The Hatchery, Lair and Hive each
// call provides_supply(2), which is one whole supply.
void add_zerg_buildings(std::vector<UnitTypeInfo>& t) {
    using namespace UnitTypes;

    // Not made with zerg_building, so no price or build time is set. It has Terran_Command_Center
    // as builder and CanProduce, and the Infested Terran names it as its builder.
    put(t, Zerg_Infested_Command_Center,
        UnitRecord("Zerg Infested Command Center", Races::Zerg)
            .footprint(4, 3)
            .durability(1500, 0, 1)
            .sight(320)
            .built_by(Terran_Command_Center)
            .flags(CanProduce));
    // ResourceDepot | CanProduce combines flags. The Hatchery is the root of the Zerg
    // prerequisites, named by the Spawning Pool and Evolution Chamber.
    put(t, Zerg_Hatchery,
        zerg_building("Zerg Hatchery", 300, 0, 1800, 4, 3)
            .provides_supply(2)
            .durability(1250, 0, 1)
            .sight(288)
            .flags(ResourceDepot | CanProduce));
    // Chains built_by(Zerg_Hatchery) after the helper's Drone. It repeats the Hatchery's supply
    // and flags and needs the Spawning Pool.
    put(t, Zerg_Lair,
        zerg_building("Zerg Lair", 150, 100, 1500, 4, 3)
            .provides_supply(2)
            .durability(1800, 0, 1)
            .sight(320)
            .built_by(Zerg_Hatchery)
            .requires_units({Zerg_Spawning_Pool})
            .flags(ResourceDepot | CanProduce));
    // Same pattern one step further: built by the Lair and needing the Queens Nest. It has the
    // highest durability and sight of the Zerg buildings.
    put(t, Zerg_Hive,
        zerg_building("Zerg Hive", 200, 150, 1800, 4, 3)
            .provides_supply(2)
            .durability(2500, 0, 1)
            .sight(352)
            .built_by(Zerg_Lair)
            .requires_units({Zerg_Queens_Nest})
            .flags(ResourceDepot | CanProduce));
    // The first of four buildings here that need the Hive; the others are the Defiler Mound,
    // Greater Spire and Ultralisk Cavern.
    put(t, Zerg_Nydus_Canal,
        zerg_building("Zerg Nydus Canal", 150, 0, 600, 2, 2)
            .durability(250, 0, 1)
            .requires_units({Zerg_Hive}));
    put(t, Zerg_Hydralisk_Den,
        zerg_building("Zerg Hydralisk Den", 100, 50, 600, 3, 2)
            .durability(850, 0, 1)
            .requires_units({Zerg_Spawning_Pool}));
    put(t, Zerg_Defiler_Mound,
        zerg_building("Zerg Defiler Mound", 100, 100, 900, 4, 2)
            .durability(850, 0, 1)
            .requires_units({Zerg_Hive}));
    // A Spire morph on the same 2 by 2 footprint as the Spire.
    put(t, Zerg_Greater_Spire,
        zerg_building("Zerg Greater Spire", 100, 150, 1800, 2, 2)
            .durability(1000, 0, 1)
            .built_by(Zerg_Spire)
            .requires_units({Zerg_Hive}));
    put(t, Zerg_Queens_Nest,
        zerg_building("Zerg Queens Nest", 150, 100, 900, 3, 2)
            .durability(850, 0, 1)
            .requires_units({Zerg_Lair}));
    put(t, Zerg_Evolution_Chamber,
        zerg_building("Zerg Evolution Chamber", 75, 0, 600, 3, 2)
            .durability(750, 0, 1)
            .requires_units({Zerg_Hatchery}));
    put(t, Zerg_Ultralisk_Cavern,
        zerg_building("Zerg Ultralisk Cavern", 150, 200, 1200, 3, 2)
            .durability(600, 0, 1)
            .requires_units({Zerg_Hive}));
    put(t, Zerg_Spire,
        zerg_building("Zerg Spire", 200, 150, 1800, 2, 2).durability(600, 0, 1).requires_units({Zerg_Lair}));
    // Needed by the Zergling, Lair, Hydralisk Den and Sunken Colony.
    put(t, Zerg_Spawning_Pool,
        zerg_building("Zerg Spawning Pool", 200, 0, 1200, 3, 2)
            .durability(750, 0, 1)
            .requires_units({Zerg_Hatchery}));
    // The colony that both the Spore and the Sunken name as builder. It has no weapon call.
    put(t, Zerg_Creep_Colony,
        zerg_building("Zerg Creep Colony", 75, 0, 300, 2, 2).durability(400, 0, 0).sight(320));
    // Priced at 50 minerals on top of the Creep Colony's 75. It has an air weapon only and needs
    // the Evolution Chamber.
    put(t, Zerg_Spore_Colony,
        zerg_building("Zerg Spore Colony", 50, 0, 300, 2, 2)
            .durability(400, 0, 0)
            .air_weapon(15, 15, 224)
            .sight(320)
            .built_by(Zerg_Creep_Colony)
            .requires_units({Zerg_Evolution_Chamber}));
    // The ground-weapon counterpart of the Spore Colony. It needs the Spawning Pool instead of the
    // Evolution Chamber.
    put(t, Zerg_Sunken_Colony,
        zerg_building("Zerg Sunken Colony", 50, 0, 300, 2, 2)
            .durability(300, 0, 2)
            .ground_weapon(40, 32, 224, DamageTypes::Explosive)
            .sight(320)
            .built_by(Zerg_Creep_Colony)
            .requires_units({Zerg_Spawning_Pool}));
    // Same flags as the Terran Refinery, and it keeps the Drone from zerg_building as builder.
    put(t, Zerg_Extractor,
        zerg_building("Zerg Extractor", 50, 0, 600, 4, 2)
            .durability(750, 0, 1)
            .flags(Refinery | ResourceContainer));
}
} // namespace

// Entry point for the Zerg rows: units, then buildings, then the Dark Swarm marker. The marker
// gets only sight, extent and the Spell flag.
void add_zerg_unit_types(std::vector<UnitTypeInfo>& table) {
    add_zerg_units(table);
    add_zerg_buildings(table);
    put(table, UnitTypes::Spell_Dark_Swarm,
        UnitRecord("Spell Dark Swarm", Races::Zerg).sight(256).extent(80, 80, 79, 79).flags(Spell));
}

} // namespace detail
} // namespace BWAPI
