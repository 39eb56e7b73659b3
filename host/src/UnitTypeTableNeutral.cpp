// Resources, and the types that are not in play in a melee game: critters, campaign
// structures, beacons, traps, markers and power-ups.
#include "UnitTypeTableBuilder.h"

namespace BWAPI {
namespace detail {

namespace {
// Each resource goes through footprint(), which sets Building and Large size, and then size()
// replaces Large with Independent; swapping those two calls would leave the resources Large.
void add_resources(std::vector<UnitTypeInfo>& t) {
    using namespace UnitTypes;
    // The name and type arrays are read in step by index, so both must keep the same order and
    // length of three.
    const char* mineral_names[] = {"Resource Mineral Field", "Resource Mineral Field Type 2",
                                   "Resource Mineral Field Type 3"};
    const UnitType minerals[] = {Resource_Mineral_Field, Resource_Mineral_Field_Type_2,
                                 Resource_Mineral_Field_Type_3};
    // Resources cannot be destroyed by fire; their hit points only mark them as present.
    for (int i = 0; i < 3; ++i) {
        // Mineral fields carry MineralField and ResourceContainer, so isMineralField is true only
        // for them.
        put(t, minerals[i],
            UnitRecord(mineral_names[i], Races::None)
                .durability(100000, 0, 0)
                .sight(288)
                .footprint(2, 1)
                .size(UnitSizeTypes::Independent)
                .flags(ResourceContainer | MineralField));
    }
    // The geyser has only ResourceContainer, which is how isMineralField tells it apart from the
    // mineral fields; its 4 by 2 footprint gives a 128 by 64 pixel extent.
    put(t, Resource_Vespene_Geyser,
        UnitRecord("Resource Vespene Geyser", Races::None)
            .durability(100000, 0, 0)
            .sight(288)
            .footprint(4, 2)
            .size(UnitSizeTypes::Independent)
            .flags(ResourceContainer));
}

// All critters share one set of figures: speed 4.0 makes each mobile, and extent(16,16,15,15)
// gives a 32 by 32 pixel body of one tile. They are unpriced, have no producer and belong to no
// race.
void add_critters(std::vector<UnitTypeInfo>& t) {
    struct Critter {
        int id;
        const char* name;
        bool flyer;
    };
    // Ids 91 and 92, between these, are written by add_markers_and_powerups; each id may be
    // written only once.
    const Critter critters[] = {
        {89, "Critter Rhynadon", false}, {90, "Critter Bengalaas", false}, {93, "Critter Scantid", false},
        {94, "Critter Kakaru", true},    {95, "Critter Ragnasaur", false}, {96, "Critter Ursadon", false},
    };
    for (const Critter& c : critters) {
        put(t, UnitType(c.id),
            UnitRecord(c.name, Races::None)
                .durability(60, 0, 0)
                .speed(4.0)
                .sight(224)
                .extent(16, 16, 15, 15)
                .flags(Special | (c.flyer ? Flyer : 0u)));
    }
}

// Structures, beacons and traps: they stand on the map like buildings.
void add_special_structures(std::vector<UnitTypeInfo>& t) {
    // One row per structure: its id, name, race and tile footprint, from which the builder derives
    // its pixel extent.
    struct Structure {
        int id;
        const char* name;
        Race race;
        int tiles_wide, tiles_high;
    };
    // clang-format off
    const Structure structures[] = {
        {126, "Special Crashed Norad II", Races::Terran, 3, 2},
        {127, "Special Ion Cannon", Races::Terran, 3, 2},
        {147, "Special Overmind With Shell", Races::Zerg, 5, 4},
        {148, "Special Overmind", Races::Zerg, 5, 3},
        {150, "Special Mature Chrysalis", Races::Zerg, 2, 2},
        {151, "Special Cerebrate", Races::Zerg, 3, 2},
        {152, "Special Cerebrate Daggoth", Races::Zerg, 3, 2},
        {168, "Special Stasis Cell Prison", Races::Protoss, 4, 3},
        {173, "Special Khaydarin Crystal Form", Races::Protoss, 4, 3},
        {174, "Special Protoss Temple", Races::Protoss, 7, 3},
        {175, "Special XelNaga Temple", Races::None, 5, 4},
        {184, "Special Independant Starport", Races::Terran, 4, 3},
        {189, "Special Warp Gate", Races::Protoss, 3, 2},
        {190, "Special Psi Disrupter", Races::Terran, 5, 3},
        {194, "Special Zerg Beacon", Races::Zerg, 3, 2},
        {195, "Special Terran Beacon", Races::Terran, 3, 2},
        {196, "Special Protoss Beacon", Races::Protoss, 3, 2},
        {197, "Special Zerg Flag Beacon", Races::Zerg, 2, 2},
        {198, "Special Terran Flag Beacon", Races::Terran, 2, 2},
        {199, "Special Protoss Flag Beacon", Races::Protoss, 2, 2},
        {200, "Special Power Generator", Races::Terran, 4, 3},
        {201, "Special Overmind Cocoon", Races::Zerg, 3, 2},
        {203, "Special Floor Missile Trap", Races::None, 2, 2},
        {204, "Special Floor Hatch", Races::None, 4, 4},
        {205, "Special Upper Level Door", Races::None, 2, 2},
        {206, "Special Right Upper Level Door", Races::None, 2, 2},
        {207, "Special Pit Door", Races::None, 2, 2},
        {208, "Special Right Pit Door", Races::None, 2, 2},
        {209, "Special Floor Gun Trap", Races::None, 2, 2},
        {210, "Special Wall Missile Trap", Races::None, 2, 2},
        {211, "Special Wall Flame Trap", Races::None, 2, 2},
        {212, "Special Right Wall Missile Trap", Races::None, 2, 2},
        {213, "Special Right Wall Flame Trap", Races::None, 2, 2},
        {214, "Special Start Location", Races::None, 4, 3},
    };
    // clang-format on
    for (const Structure& s : structures) {
        // Every structure gets 1 hit point and no speed; footprint makes each a Large Building
        // whose extent covers its tiles, so isBuilding is true even for beacons, traps and the
        // start location. The 5 by 4 Overmind With Shell, for instance, gets 160 by 128 pixels.
        put(t, UnitType(s.id),
            UnitRecord(s.name, s.race)
                .durability(1, 0, 0)
                .footprint(s.tiles_wide, s.tiles_high)
                .flags(Special));
    }
}

// Units that exist only as markers or pick-ups.
void add_markers_and_powerups(std::vector<UnitTypeInfo>& t) {
    // One row per marker or power-up: its id, name, race and whether it flies.
    struct Marker {
        int id;
        const char* name;
        Race race;
        bool flyer;
    };
    // clang-format off
    const Marker markers[] = {
        {91, "Special Cargo Ship", Races::Terran, true},
        {92, "Special Mercenary Gunship", Races::Terran, true},
        {101, "Special Map Revealer", Races::None, false},
        {128, "Powerup Uraj Crystal", Races::None, false},
        {129, "Powerup Khalis Crystal", Races::None, false},
        {215, "Powerup Flag", Races::None, false},
        {216, "Powerup Young Chrysalis", Races::None, false},
        {217, "Powerup Psi Emitter", Races::None, false},
        {218, "Powerup Data Disk", Races::None, false},
        {219, "Powerup Khaydarin Crystal", Races::None, false},
        {220, "Powerup Mineral Cluster Type 1", Races::None, false},
        {221, "Powerup Mineral Cluster Type 2", Races::None, false},
        {222, "Powerup Protoss Gas Orb Type 1", Races::None, false},
        {223, "Powerup Protoss Gas Orb Type 2", Races::None, false},
        {224, "Powerup Zerg Gas Sac Type 1", Races::None, false},
        {225, "Powerup Zerg Gas Sac Type 2", Races::None, false},
        {226, "Powerup Terran Gas Tank Type 1", Races::None, false},
        {227, "Powerup Terran Gas Tank Type 2", Races::None, false},
    };
    // clang-format on
    for (const Marker& m : markers) {
        // Markers get no footprint, extent or speed, so they are not buildings, cannot move and
        // keep the default tile size; Special, plus Flyer for the two ships, are their only flags.
        put(t, UnitType(m.id), UnitRecord(m.name, m.race).flags(Special | (m.flyer ? Flyer : 0u)));
    }
}
} // namespace

// The four groups write disjoint ids, so their order is free; put's assert catches any overlap.
void add_neutral_unit_types(std::vector<UnitTypeInfo>& table) {
    add_resources(table);
    add_critters(table);
    add_special_structures(table);
    add_markers_and_powerups(table);
}

} // namespace detail
} // namespace BWAPI
