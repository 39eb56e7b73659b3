// Protoss units and buildings. Supply in half units, times in frames, distances in pixels.
#include "UnitTypeTableBuilder.h"

namespace BWAPI {
namespace detail {

namespace {
// Supply is in halves, so the Archon's and Dark Archon's 8 equals the 4 + 4 of the two Templar
// merged into each.
void add_protoss_units(std::vector<UnitTypeInfo>& t) {
    using namespace UnitTypes;
    const Race P = Races::Protoss;

    // Only an air weapon, so maxGroundHits reports 0 and groundDamageType None.
    put(t, Protoss_Corsair,
        UnitRecord("Protoss Corsair", P)
            .size(UnitSizeTypes::Medium)
            .price(150, 100)
            .build_time(600)
            .supply(4)
            .durability(100, 80, 1)
            .air_weapon(5, 8, 160, DamageTypes::Explosive)
            .speed(6.67)
            .sight(288)
            .extent(18, 16, 17, 15)
            .built_by(Protoss_Stargate)
            .flags(Flyer));
    put(t, Protoss_Dark_Templar,
        UnitRecord("Protoss Dark Templar", P)
            .size(UnitSizeTypes::Small)
            .price(125, 100)
            .build_time(750)
            .supply(4)
            .durability(80, 40, 1)
            .ground_weapon(40, 30, 15)
            .speed(4.92)
            .sight(224)
            .extent(12, 6, 11, 19)
            .built_by(Protoss_Gateway)
            .requires_units({Protoss_Templar_Archives}));
    // No price and no weapon, so canAttack is false; built_by's count of 2 makes requiredUnits
    // {Dark Templar: 2}.
    put(t, Protoss_Dark_Archon,
        UnitRecord("Protoss Dark Archon", P)
            .size(UnitSizeTypes::Large)
            .build_time(300)
            .supply(8)
            .durability(25, 200, 1)
            .speed(4.92)
            .sight(320)
            .extent(16, 16, 15, 15)
            .built_by(Protoss_Dark_Templar, 2));
    // The Worker flag is what isWorker reads; supply 2 is one unit of supply.
    put(t, Protoss_Probe,
        UnitRecord("Protoss Probe", P)
            .size(UnitSizeTypes::Small)
            .price(50, 0)
            .build_time(300)
            .supply(2)
            .durability(20, 20, 0)
            .ground_weapon(5, 22, 32)
            .speed(4.92)
            .sight(256)
            .extent(11, 11, 11, 11)
            .built_by(Protoss_Nexus)
            .flags(Worker));
    // Two hits of 8 per attack, so maxGroundHits reports 2.
    put(t, Protoss_Zealot,
        UnitRecord("Protoss Zealot", P)
            .size(UnitSizeTypes::Small)
            .price(100, 0)
            .build_time(600)
            .supply(4)
            .durability(100, 60, 1)
            .ground_weapon(8, 22, 15, DamageTypes::Normal, 2)
            .speed(4.0)
            .sight(224)
            .extent(11, 5, 11, 13)
            .built_by(Protoss_Gateway));
    // weapon() writes the same figures for ground and air, each with one hit per attack.
    put(t, Protoss_Dragoon,
        UnitRecord("Protoss Dragoon", P)
            .size(UnitSizeTypes::Large)
            .price(125, 50)
            .build_time(750)
            .supply(4)
            .durability(100, 80, 1)
            .weapon(20, 30, 128, DamageTypes::Explosive)
            .speed(5.0)
            .sight(256)
            .extent(15, 15, 16, 16)
            .built_by(Protoss_Gateway)
            .requires_units({Protoss_Cybernetics_Core}));
    // No weapon is set, so canAttack is false for the High Templar.
    put(t, Protoss_High_Templar,
        UnitRecord("Protoss High Templar", P)
            .size(UnitSizeTypes::Small)
            .price(50, 150)
            .build_time(750)
            .supply(4)
            .durability(40, 40, 0)
            .speed(3.2)
            .sight(224)
            .extent(12, 10, 11, 13)
            .built_by(Protoss_Gateway)
            .requires_units({Protoss_Templar_Archives}));
    // Two High Templar merge into one Archon: their supply carries over, nothing is paid.
    put(t, Protoss_Archon,
        UnitRecord("Protoss Archon", P)
            .size(UnitSizeTypes::Large)
            .build_time(300)
            .supply(8)
            .durability(10, 350, 0)
            .weapon(30, 20, 64)
            .speed(4.92)
            .sight(256)
            .extent(16, 16, 15, 15)
            .built_by(Protoss_High_Templar, 2));
    put(t, Protoss_Shuttle,
        UnitRecord("Protoss Shuttle", P)
            .size(UnitSizeTypes::Large)
            .price(200, 0)
            .build_time(900)
            .supply(4)
            .durability(80, 60, 1)
            .speed(4.43)
            .sight(256)
            .extent(20, 16, 19, 15)
            .built_by(Protoss_Robotics_Facility)
            .flags(Flyer));
    // Separate ground and air weapons: one normal hit of 8 on the ground, two explosive hits of 14
    // in the air.
    put(t, Protoss_Scout,
        UnitRecord("Protoss Scout", P)
            .size(UnitSizeTypes::Large)
            .price(275, 125)
            .build_time(1200)
            .supply(6)
            .durability(150, 100, 0)
            .ground_weapon(8, 30, 128)
            .air_weapon(14, 22, 128, DamageTypes::Explosive, 2)
            .speed(5.0)
            .sight(256)
            .extent(18, 16, 17, 15)
            .built_by(Protoss_Stargate)
            .flags(Flyer));
    // Two entries in requiredUnits: the Stargate as producer and the Arbiter Tribunal.
    put(t, Protoss_Arbiter,
        UnitRecord("Protoss Arbiter", P)
            .size(UnitSizeTypes::Large)
            .price(100, 350)
            .build_time(2400)
            .supply(8)
            .durability(200, 150, 1)
            .weapon(10, 45, 160, DamageTypes::Explosive)
            .speed(5.0)
            .sight(288)
            .extent(22, 22, 21, 21)
            .built_by(Protoss_Stargate)
            .requires_units({Protoss_Arbiter_Tribunal})
            .flags(Flyer));
    // Fights through its Interceptors, which it builds itself.
    put(t, Protoss_Carrier,
        UnitRecord("Protoss Carrier", P)
            .size(UnitSizeTypes::Large)
            .price(350, 250)
            .build_time(2100)
            .supply(12)
            .durability(300, 150, 4)
            .speed(3.33)
            .sight(352)
            .extent(32, 32, 31, 31)
            .built_by(Protoss_Stargate)
            .requires_units({Protoss_Fleet_Beacon})
            .flags(Flyer | CanProduce));
    // No supply() call, so supplyRequired keeps the record's default; the Carrier is both its
    // producer and its only entry in requiredUnits.
    put(t, Protoss_Interceptor,
        UnitRecord("Protoss Interceptor", P)
            .size(UnitSizeTypes::Small)
            .price(25, 0)
            .build_time(300)
            .durability(40, 40, 0)
            .weapon(6, 1, 128)
            .speed(13.33)
            .sight(192)
            .extent(8, 8, 7, 7)
            .built_by(Protoss_Carrier)
            .flags(Flyer));
    // Fights through its Scarabs, which it builds itself; the range is how far a Scarab is sent.
    put(t, Protoss_Reaver,
        UnitRecord("Protoss Reaver", P)
            .size(UnitSizeTypes::Large)
            .price(200, 100)
            .build_time(1050)
            .supply(8)
            .durability(100, 80, 0)
            .ground_weapon(0, 60, 256)
            .speed(1.78)
            .sight(320)
            .extent(16, 16, 15, 15)
            .built_by(Protoss_Robotics_Facility)
            .requires_units({Protoss_Robotics_Support_Bay})
            .flags(CanProduce));
    // No weapon, so canAttack is false; the Flyer flag is what isFlyer reads.
    put(t, Protoss_Observer,
        UnitRecord("Protoss Observer", P)
            .size(UnitSizeTypes::Small)
            .price(25, 75)
            .build_time(600)
            .supply(2)
            .durability(40, 20, 0)
            .speed(3.33)
            .sight(288)
            .extent(16, 16, 15, 15)
            .built_by(Protoss_Robotics_Facility)
            .requires_units({Protoss_Observatory})
            .flags(Flyer));
    // One hit of 100 on the ground, no supply() call, and the Reaver as producer.
    put(t, Protoss_Scarab,
        UnitRecord("Protoss Scarab", P)
            .size(UnitSizeTypes::Small)
            .price(15, 0)
            .build_time(105)
            .durability(20, 10, 0)
            .ground_weapon(100, 1, 128)
            .speed(16.0)
            .sight(160)
            .extent(2, 2, 2, 2)
            .built_by(Protoss_Reaver));
}

// Every Protoss building is warped in by a Probe; all but the Nexus, the Pylon and the
// Assimilator need a Pylon's power.
UnitRecord protoss_building(const char* name, int minerals, int gas, int frames, int tiles_wide,
                            int tiles_high) {
    // Returned by value so each caller keeps chaining; since later setters overwrite earlier ones,
    // a caller's own sight() replaces the default 320, as the Nexus, Pylon and Photon Cannon do.
    // RequiresPsi is not set here, so each powered building adds it in its own flags.
    return UnitRecord(name, Races::Protoss)
        .price(minerals, gas)
        .build_time(frames)
        .footprint(tiles_wide, tiles_high)
        .built_by(UnitTypes::Protoss_Probe)
        .sight(320);
}

void add_protoss_buildings(std::vector<UnitTypeInfo>& t) {
    using namespace UnitTypes;

    // Provides 18 halves, nine supply; ResourceDepot and CanProduce are the flags its queries
    // read.
    put(t, Protoss_Nexus,
        protoss_building("Protoss Nexus", 400, 0, 1800, 4, 3)
            .provides_supply(18)
            .durability(750, 750, 1)
            .sight(352)
            .flags(ResourceDepot | CanProduce));
    // Provides 16 halves, eight supply, and is not flagged RequiresPsi.
    put(t, Protoss_Pylon,
        protoss_building("Protoss Pylon", 100, 0, 450, 2, 2)
            .provides_supply(16)
            .durability(300, 300, 0)
            .sight(256));
    // Flagged both Refinery and ResourceContainer.
    put(t, Protoss_Assimilator,
        protoss_building("Protoss Assimilator", 100, 0, 600, 4, 2)
            .durability(450, 450, 1)
            .flags(Refinery | ResourceContainer));
    // requiredUnits becomes {Probe: 1, Nexus: 1}: the producer from the helper plus the listed
    // requirement.
    put(t, Protoss_Gateway,
        protoss_building("Protoss Gateway", 150, 0, 900, 4, 3)
            .durability(500, 500, 1)
            .requires_units({Protoss_Nexus})
            .flags(RequiresPsi | CanProduce));
    put(t, Protoss_Forge,
        protoss_building("Protoss Forge", 150, 0, 600, 3, 2)
            .durability(550, 550, 1)
            .requires_units({Protoss_Nexus})
            .flags(RequiresPsi));
    // The same weapon against ground and air, one hit each.
    put(t, Protoss_Photon_Cannon,
        protoss_building("Protoss Photon Cannon", 150, 0, 750, 2, 2)
            .durability(100, 100, 0)
            .weapon(20, 22, 224)
            .sight(352)
            .requires_units({Protoss_Forge})
            .flags(RequiresPsi));
    put(t, Protoss_Cybernetics_Core,
        protoss_building("Protoss Cybernetics Core", 200, 0, 900, 3, 2)
            .durability(500, 500, 1)
            .requires_units({Protoss_Gateway})
            .flags(RequiresPsi));
    put(t, Protoss_Shield_Battery,
        protoss_building("Protoss Shield Battery", 100, 0, 450, 2, 2)
            .durability(200, 200, 1)
            .requires_units({Protoss_Gateway})
            .flags(RequiresPsi));
    put(t, Protoss_Robotics_Facility,
        protoss_building("Protoss Robotics Facility", 200, 200, 1200, 3, 2)
            .durability(500, 500, 1)
            .requires_units({Protoss_Cybernetics_Core})
            .flags(RequiresPsi | CanProduce));
    put(t, Protoss_Stargate,
        protoss_building("Protoss Stargate", 150, 150, 1050, 4, 3)
            .durability(600, 600, 1)
            .requires_units({Protoss_Cybernetics_Core})
            .flags(RequiresPsi | CanProduce));
    put(t, Protoss_Citadel_of_Adun,
        protoss_building("Protoss Citadel of Adun", 150, 100, 900, 3, 2)
            .durability(450, 450, 1)
            .requires_units({Protoss_Cybernetics_Core})
            .flags(RequiresPsi));
    put(t, Protoss_Robotics_Support_Bay,
        protoss_building("Protoss Robotics Support Bay", 150, 100, 450, 3, 2)
            .durability(450, 450, 1)
            .requires_units({Protoss_Robotics_Facility})
            .flags(RequiresPsi));
    put(t, Protoss_Observatory,
        protoss_building("Protoss Observatory", 50, 100, 450, 3, 2)
            .durability(250, 250, 1)
            .requires_units({Protoss_Robotics_Facility})
            .flags(RequiresPsi));
    put(t, Protoss_Fleet_Beacon,
        protoss_building("Protoss Fleet Beacon", 300, 200, 900, 3, 2)
            .durability(500, 500, 1)
            .requires_units({Protoss_Stargate})
            .flags(RequiresPsi));
    put(t, Protoss_Templar_Archives,
        protoss_building("Protoss Templar Archives", 150, 200, 900, 3, 2)
            .durability(500, 500, 1)
            .requires_units({Protoss_Citadel_of_Adun})
            .flags(RequiresPsi));
    // Two requirements, so requiredUnits holds three entries with the Probe.
    put(t, Protoss_Arbiter_Tribunal,
        protoss_building("Protoss Arbiter Tribunal", 200, 150, 900, 3, 2)
            .durability(500, 500, 1)
            .requires_units({Protoss_Templar_Archives, Protoss_Stargate})
            .flags(RequiresPsi));
}
} // namespace

// Units are written before buildings, but the order is free, since every type's id is written
// once.
void add_protoss_unit_types(std::vector<UnitTypeInfo>& table) {
    add_protoss_units(table);
    add_protoss_buildings(table);
    // The spell has no durability, speed or producer; extent(60,40,59,39) spans 120 by 80 pixels,
    // 4 by 3 tiles.
    put(table, UnitTypes::Spell_Disruption_Web,
        UnitRecord("Spell Disruption Web", Races::Protoss).sight(256).extent(60, 40, 59, 39).flags(Spell));
}

} // namespace detail
} // namespace BWAPI
