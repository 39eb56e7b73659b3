// Terran units and buildings. Supply in half units, times in frames, distances in pixels.
#include "UnitTypeTableBuilder.h"

namespace BWAPI {
namespace detail {

namespace {
// Fills the Terran unit rows. Each call gives put the type as its own argument, plus a UnitRecord
// built by chained setters. A setter left out of a chain is never called for that type. For
// example, Siege Mode has no speed call and the Spider Mine has no supply call.
void add_terran_units(std::vector<UnitTypeInfo>& t) {
    using namespace UnitTypes;
    // Short alias so that every record below names its race in one letter.
    const Race T = Races::Terran;

    // Supply is counted in half units, so supply(2) is one whole supply. The 360 passed to
    // build_time is in frames.
    put(t, Terran_Marine,
        UnitRecord("Terran Marine", T)
            .size(UnitSizeTypes::Small)
            .price(50, 0)
            .build_time(360)
            .supply(2)
            .durability(40, 0, 0)
            .weapon(6, 15, 128)
            .speed(4.0)
            .sight(224)
            .extent(8, 9, 8, 10)
            .built_by(Terran_Barracks));
    // requires_units takes a list. The Ghost names two buildings, Academy and Covert Ops, while
    // the other units here name one or none.
    put(t, Terran_Ghost,
        UnitRecord("Terran Ghost", T)
            .size(UnitSizeTypes::Small)
            .price(25, 75)
            .build_time(750)
            .supply(2)
            .durability(45, 0, 0)
            .weapon(10, 22, 224, DamageTypes::Concussive)
            .speed(4.0)
            .sight(288)
            .extent(7, 10, 7, 11)
            .built_by(Terran_Barracks)
            .requires_units({Terran_Academy, Terran_Covert_Ops}));
    // Uses ground_weapon alone instead of weapon, so no air weapon call is made for the Vulture.
    // Its supply(4) is two whole supply.
    put(t, Terran_Vulture,
        UnitRecord("Terran Vulture", T)
            .size(UnitSizeTypes::Medium)
            .price(75, 0)
            .build_time(450)
            .supply(4)
            .durability(80, 0, 0)
            .ground_weapon(20, 30, 160, DamageTypes::Concussive)
            .speed(6.4)
            .sight(256)
            .extent(16, 16, 15, 15)
            .built_by(Terran_Factory));
    // Gets separate ground_weapon and air_weapon calls with different figures. The air call passes
    // a fifth argument, 2, that most weapon calls leave out.
    put(t, Terran_Goliath,
        UnitRecord("Terran Goliath", T)
            .size(UnitSizeTypes::Large)
            .price(100, 50)
            .build_time(600)
            .supply(4)
            .durability(125, 0, 1)
            .ground_weapon(12, 22, 192)
            .air_weapon(10, 22, 160, DamageTypes::Explosive, 2)
            .speed(4.57)
            .sight(256)
            .extent(12, 12, 11, 11)
            .built_by(Terran_Factory)
            .requires_units({Terran_Armory}));
    // Turret parts are entered by raw id with only a name and the Special flag. No size, price,
    // durability or builder is set for them.
    put(t, UnitType(4), UnitRecord("Terran Goliath Turret", T).flags(Special));
    // Tank Mode and Siege Mode, further down, share price, build time, supply, durability, sight,
    // extent and builder. They differ in their ground weapon figures, and Siege Mode has no speed
    // call.
    put(t, Terran_Siege_Tank_Tank_Mode,
        UnitRecord("Terran Siege Tank Tank Mode", T)
            .size(UnitSizeTypes::Large)
            .price(150, 100)
            .build_time(750)
            .supply(4)
            .durability(150, 0, 1)
            .ground_weapon(30, 37, 224, DamageTypes::Explosive)
            .speed(4.0)
            .sight(320)
            .extent(16, 16, 15, 15)
            .built_by(Terran_Factory)
            .requires_units({Terran_Machine_Shop}));
    // Same bare form as the Goliath turret: a name and the Special flag only.
    put(t, UnitType(6), UnitRecord("Terran Siege Tank Tank Mode Turret", T).flags(Special));
    // The Worker flag is set on the SCV, the only unit in this function whose builder is the
    // Command Center.
    put(t, Terran_SCV,
        UnitRecord("Terran SCV", T)
            .size(UnitSizeTypes::Small)
            .price(50, 0)
            .build_time(300)
            .supply(2)
            .durability(60, 0, 0)
            .ground_weapon(5, 15, 10)
            .speed(4.92)
            .sight(224)
            .extent(11, 11, 11, 11)
            .built_by(Terran_Command_Center)
            .flags(Worker));
    // Flyer goes through flags() like Worker and Special. The Wraith is the one Terran flyer with
    // both a ground and an air weapon call.
    put(t, Terran_Wraith,
        UnitRecord("Terran Wraith", T)
            .size(UnitSizeTypes::Large)
            .price(150, 100)
            .build_time(900)
            .supply(4)
            .durability(120, 0, 0)
            .ground_weapon(8, 30, 160)
            .air_weapon(20, 22, 160, DamageTypes::Explosive)
            .speed(6.67)
            .sight(224)
            .extent(19, 15, 18, 14)
            .built_by(Terran_Starport)
            .flags(Flyer));
    // Has no weapon call at all, like the Dropship, Medic and Nuclear Missile. It needs both the
    // Control Tower add-on and the Science Facility.
    put(t, Terran_Science_Vessel,
        UnitRecord("Terran Science Vessel", T)
            .size(UnitSizeTypes::Large)
            .price(100, 225)
            .build_time(1200)
            .supply(4)
            .durability(200, 0, 1)
            .speed(5.0)
            .sight(320)
            .extent(32, 33, 32, 16)
            .built_by(Terran_Starport)
            .requires_units({Terran_Control_Tower, Terran_Science_Facility})
            .flags(Flyer));
    put(t, Terran_Dropship,
        UnitRecord("Terran Dropship", T)
            .size(UnitSizeTypes::Large)
            .price(100, 100)
            .build_time(750)
            .supply(4)
            .durability(150, 0, 1)
            .speed(5.47)
            .sight(256)
            .extent(24, 16, 24, 20)
            .built_by(Terran_Starport)
            .requires_units({Terran_Control_Tower})
            .flags(Flyer));
    // supply(12) is six whole supply in these half units. Only the Nuclear Missile's 16 is larger
    // in this function.
    put(t, Terran_Battlecruiser,
        UnitRecord("Terran Battlecruiser", T)
            .size(UnitSizeTypes::Large)
            .price(400, 300)
            .build_time(2000)
            .supply(12)
            .durability(500, 0, 3)
            .weapon(25, 30, 192)
            .speed(2.5)
            .sight(352)
            .extent(37, 29, 37, 29)
            .built_by(Terran_Starport)
            .requires_units({Terran_Control_Tower, Terran_Physics_Lab})
            .flags(Flyer));
    // Built by the Vulture, a unit rather than a building. With no supply call, no supply cost is
    // entered for it.
    put(t, Terran_Vulture_Spider_Mine,
        UnitRecord("Terran Vulture Spider Mine", T)
            .size(UnitSizeTypes::Small)
            .price(1, 0)
            .build_time(1)
            .durability(20, 0, 0)
            .ground_weapon(125, 22, 10, DamageTypes::Explosive)
            .speed(16.0)
            .sight(96)
            .extent(7, 7, 7, 7)
            .built_by(Terran_Vulture));
    // Sized Independent and flagged Flyer. Its supply(16) is eight whole supply, as much as the
    // Supply Depot provides further down.
    put(t, Terran_Nuclear_Missile,
        UnitRecord("Terran Nuclear Missile", T)
            .size(UnitSizeTypes::Independent)
            .price(200, 200)
            .build_time(1500)
            .supply(16)
            .durability(100, 0, 0)
            .speed(33.33)
            .sight(96)
            .extent(7, 14, 7, 14)
            .built_by(Terran_Nuclear_Silo)
            .flags(Flyer));
    // Entered by raw id like the turrets, but it gets size, supply, durability, speed, sight and
    // extent. No price, build time or built_by is set.
    put(t, UnitType(15),
        UnitRecord("Terran Civilian", T)
            .size(UnitSizeTypes::Small)
            .supply(2)
            .durability(40, 0, 0)
            .speed(4.0)
            .sight(224)
            .extent(8, 9, 8, 10)
            .flags(Special));
    // Same cost, supply and builder as Tank Mode. Because no speed setter is chained, this mode
    // has no speed entry.
    put(t, Terran_Siege_Tank_Siege_Mode,
        UnitRecord("Terran Siege Tank Siege Mode", T)
            .size(UnitSizeTypes::Large)
            .price(150, 100)
            .build_time(750)
            .supply(4)
            .durability(150, 0, 1)
            .ground_weapon(70, 75, 384, DamageTypes::Explosive)
            .sight(320)
            .extent(16, 16, 15, 15)
            .built_by(Terran_Factory)
            .requires_units({Terran_Machine_Shop}));
    // Bare turret record again, under its own raw id.
    put(t, UnitType(31), UnitRecord("Terran Siege Tank Siege Mode Turret", T).flags(Special));
    // The fifth ground_weapon argument, 2 here, appears only on a few weapons, such as the
    // Goliath's air weapon and the Valkyrie's 8.
    put(t, Terran_Firebat,
        UnitRecord("Terran Firebat", T)
            .size(UnitSizeTypes::Small)
            .price(50, 25)
            .build_time(360)
            .supply(2)
            .durability(50, 0, 1)
            .ground_weapon(8, 22, 32, DamageTypes::Concussive, 2)
            .speed(4.0)
            .sight(224)
            .extent(11, 7, 11, 14)
            .built_by(Terran_Barracks)
            .requires_units({Terran_Academy}));
    // No weapon call. The Medic shares the Academy prerequisite and Barracks builder with the
    // Firebat.
    put(t, Terran_Medic,
        UnitRecord("Terran Medic", T)
            .size(UnitSizeTypes::Small)
            .price(50, 25)
            .build_time(450)
            .supply(2)
            .durability(60, 0, 1)
            .speed(4.0)
            .sight(288)
            .extent(8, 9, 8, 10)
            .built_by(Terran_Barracks)
            .requires_units({Terran_Academy}));
    // Has an air weapon only, and at supply(6) it costs three whole supply. It needs both the
    // Control Tower and the Armory.
    put(t, Terran_Valkyrie,
        UnitRecord("Terran Valkyrie", T)
            .size(UnitSizeTypes::Large)
            .price(250, 125)
            .build_time(750)
            .supply(6)
            .durability(200, 0, 2)
            .air_weapon(6, 64, 192, DamageTypes::Explosive, 8)
            .speed(6.6)
            .sight(256)
            .extent(24, 24, 23, 23)
            .built_by(Terran_Starport)
            .requires_units({Terran_Control_Tower, Terran_Armory})
            .flags(Flyer));
}

// Shared base for every Terran building: price, build time in frames, footprint in tiles, the SCV
// as builder and sight 320. Callers chain more setters on the returned record. For example, the
// Supply Depot calls sight(256) after this sight(320).
UnitRecord terran_building(const char* name, int minerals, int gas, int frames, int tiles_wide,
                           int tiles_high) {
    return UnitRecord(name, Races::Terran)
        .price(minerals, gas)
        .build_time(frames)
        .footprint(tiles_wide, tiles_high)
        .built_by(UnitTypes::Terran_SCV)
        .sight(320);
}

// An add-on is built by its main building, next to it.
UnitRecord terran_addon(const char* name, UnitType main_building, int frames) {
    // Every add-on starts at 50 minerals and 50 gas on a 2 by 2 footprint. built_by(main_building)
    // is called after the built_by(SCV) inside terran_building. The Nuclear Silo chains its own
    // price(100, 100) after this 50/50.
    return terran_building(name, 50, 50, frames, 2, 2).built_by(main_building).flags(Addon);
}

// Fills the building rows. Each starts from terran_building or terran_addon, then adds supply,
// durability, prerequisites and flags as needed.
void add_terran_buildings(std::vector<UnitTypeInfo>& t) {
    using namespace UnitTypes;

    // provides_supply(20) is ten whole supply. Flags combine with |, so the Command Center gets
    // both ResourceDepot and CanProduce.
    put(t, Terran_Command_Center,
        terran_building("Terran Command Center", 400, 0, 1800, 4, 3)
            .provides_supply(20)
            .durability(1500, 0, 1)
            .flags(ResourceDepot | CanProduce));
    // The Comsat has no CanProduce flag, unlike the Nuclear Silo, which is built off the same main
    // building.
    put(t, Terran_Comsat_Station,
        terran_addon("Terran Comsat Station", Terran_Command_Center, 600)
            .durability(500, 0, 1)
            .requires_units({Terran_Academy}));
    // price(100, 100) is chained after terran_addon's fixed 50/50, making this the one add-on with
    // its own price call. CanProduce matches its role as the Nuclear Missile's builder.
    put(t, Terran_Nuclear_Silo,
        terran_addon("Terran Nuclear Silo", Terran_Command_Center, 600)
            .price(100, 100)
            .durability(600, 0, 1)
            .requires_units({Terran_Covert_Ops})
            .flags(CanProduce));
    // provides_supply(16) is eight whole supply. sight(256) is called after the helper's
    // sight(320).
    put(t, Terran_Supply_Depot,
        terran_building("Terran Supply Depot", 100, 0, 600, 3, 2)
            .provides_supply(16)
            .durability(500, 0, 1)
            .sight(256));
    // Flagged Refinery and ResourceContainer but not CanProduce, and it has no prerequisite.
    put(t, Terran_Refinery,
        terran_building("Terran Refinery", 100, 0, 600, 4, 2)
            .durability(750, 0, 1)
            .flags(Refinery | ResourceContainer));
    // Requires only the Command Center, which itself has no requires_units call. The Engineering
    // Bay shares this root, and the Academy, Factory and Bunker hang off the Barracks.
    put(t, Terran_Barracks,
        terran_building("Terran Barracks", 150, 0, 1200, 4, 3)
            .durability(1000, 0, 1)
            .requires_units({Terran_Command_Center})
            .flags(CanProduce));
    put(t, Terran_Academy,
        terran_building("Terran Academy", 150, 0, 1200, 3, 2)
            .durability(600, 0, 1)
            .requires_units({Terran_Barracks}));
    put(t, Terran_Factory,
        terran_building("Terran Factory", 200, 100, 1200, 4, 3)
            .durability(1250, 0, 1)
            .requires_units({Terran_Barracks})
            .flags(CanProduce));
    put(t, Terran_Starport,
        terran_building("Terran Starport", 150, 100, 1050, 4, 3)
            .durability(1300, 0, 1)
            .requires_units({Terran_Factory})
            .flags(CanProduce));
    // The Control Tower, Covert Ops, Physics Lab and Machine Shop have no requires_units call. The
    // main building they attach to is set through terran_addon.
    put(t, Terran_Control_Tower,
        terran_addon("Terran Control Tower", Terran_Starport, 600).durability(500, 0, 1));
    put(t, Terran_Science_Facility,
        terran_building("Terran Science Facility", 100, 150, 900, 4, 3)
            .durability(850, 0, 1)
            .requires_units({Terran_Starport}));
    put(t, Terran_Covert_Ops,
        terran_addon("Terran Covert Ops", Terran_Science_Facility, 600).durability(750, 0, 1));
    put(t, Terran_Physics_Lab,
        terran_addon("Terran Physics Lab", Terran_Science_Facility, 600).durability(600, 0, 1));
    put(t, Terran_Machine_Shop,
        terran_addon("Terran Machine Shop", Terran_Factory, 600).durability(750, 0, 1));
    put(t, Terran_Engineering_Bay,
        terran_building("Terran Engineering Bay", 125, 0, 900, 4, 3)
            .durability(850, 0, 1)
            .requires_units({Terran_Command_Center}));
    put(t, Terran_Armory,
        terran_building("Terran Armory", 100, 50, 1200, 3, 2)
            .durability(750, 0, 1)
            .requires_units({Terran_Factory}));
    // The only Terran building here with a weapon call, an air weapon only. It also has the
    // highest building sight, 352, set after the helper's 320.
    put(t, Terran_Missile_Turret,
        terran_building("Terran Missile Turret", 75, 0, 450, 2, 2)
            .durability(200, 0, 0)
            .air_weapon(20, 15, 224, DamageTypes::Explosive)
            .sight(352)
            .requires_units({Terran_Engineering_Bay}));
    // Requires the Barracks and has no weapon call.
    put(t, Terran_Bunker,
        terran_building("Terran Bunker", 100, 0, 450, 3, 2)
            .durability(350, 0, 1)
            .requires_units({Terran_Barracks}));
}
} // namespace

// Entry point for the Terran rows. It runs units, then buildings, then the scanner sweep marker,
// all written into the table the caller passes in.
void add_terran_unit_types(std::vector<UnitTypeInfo>& table) {
    add_terran_units(table);
    add_terran_buildings(table);
    // The scan's marker is not a unit in play: no price, no hit points.
    put(table, UnitTypes::Spell_Scanner_Sweep,
        UnitRecord("Spell Scanner Sweep", Races::Terran).sight(320).extent(13, 13, 13, 17).flags(Spell));
}

} // namespace detail
} // namespace BWAPI
