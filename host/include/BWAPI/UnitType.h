/*
 * Declares a small value type that wraps one game type id and answers name, race, cost, combat,
 * size and flag queries about it; those queries are defined elsewhere. Both constructors clamp the
 * id into [0, count), so every UnitType holds a valid table index. Equality and ordering compare
 * only that id, which lets UnitType key std::set and std::map. The UnitTypes namespace adds the
 * set of all types, a lookup by name, and compile-time constants for the named types, built
 * through the constexpr constructor.
 */
#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>

#include <BWAPI/DamageType.h>
#include <BWAPI/Race.h>
#include <BWAPI/UnitSizeType.h>

namespace BWAPI {

// A unit type of the game, identified by the game's own type id. An id outside the table
// behaves as UnitTypes::Unknown (priced 0). All figures come from the type table.
class UnitType {
public:
    // The number of type ids; ids outside [0, count) are Unknown.
    static constexpr int count = 234;
    // The id that every out-of-range argument becomes. It equals count - 1 and is the same id as
    // UnitTypes::Unknown.
    static constexpr int unknown_id = 233;

    // A default-constructed UnitType gets id 228, the id of UnitTypes::None, not Unknown. So an
    // unset value compares equal to None.
    constexpr UnitType() : id_(228) {}
    // The constructor is explicit, so an int never converts silently. Any id outside the table
    // collapses to 233: UnitType(-1) and UnitType(234) both hold 233 and compare equal to each
    // other and to Unknown.
    constexpr explicit UnitType(int id) : id_(id >= 0 && id < count ? id : unknown_id) {}

    // Always within [0, count), because both constructors keep the stored id in range.
    int getID() const { return id_; }
    const std::string& getName() const;
    Race getRace() const;

    // The producer (a Probe for Protoss buildings) and how many of it are used.
    std::pair<UnitType, int> whatBuilds() const;
    // Every unit the type needs, the producer included, in ascending id.
    const std::map<UnitType, int>& requiredUnits() const;

    int mineralPrice() const;
    int gasPrice() const;
    // Supply in half units.
    int supplyRequired() const;
    int supplyProvided() const;
    // In frames.
    int buildTime() const;

    int maxHitPoints() const;
    int maxShields() const;
    int armor() const;
    UnitSizeType size() const;
    // A weapon's damage is per hit; an attack strikes its hits at once (a Zealot's two blades).
    int groundDamage() const;
    // The number of hits one ground attack strikes at once. The total damage of an attack is
    // groundDamage() times this count.
    int maxGroundHits() const;
    DamageType groundDamageType() const;
    int groundCooldown() const;
    int groundRange() const; // pixels
    int airDamage() const;
    // The same per-hit rule as the ground weapon applies to the air weapon.
    int maxAirHits() const;
    DamageType airDamageType() const;
    int airCooldown() const;
    int airRange() const;    // pixels
    double topSpeed() const; // pixels per frame
    int sightRange() const;  // pixels

    int tileWidth() const;
    int tileHeight() const;
    // Pixel extent around the centre.
    int dimensionLeft() const;
    int dimensionUp() const;
    int dimensionRight() const;
    int dimensionDown() const;

    bool isBuilding() const;
    bool isWorker() const;
    bool isRefinery() const;
    bool isResourceDepot() const;
    bool isResourceContainer() const;
    bool isMineralField() const;
    bool isFlyer() const;
    bool isSpell() const;
    bool isAddon() const;
    bool requiresPsi() const;
    bool canAttack() const;
    bool canMove() const;
    bool canProduce() const;

    // Compares ids only, so two values made from different out-of-range ids are equal.
    bool operator==(const UnitType& o) const { return id_ == o.id_; }
    bool operator!=(const UnitType& o) const { return id_ != o.id_; }
    // Ascending id order. This is the order requiredUnits() promises, and it is the ordering that
    // std::set and std::map of UnitType rely on.
    bool operator<(const UnitType& o) const { return id_ < o.id_; }

private:
    // The only state a UnitType has. Copying one costs no more than copying an int, and every
    // query goes through the type table by this id.
    int id_;
};

namespace UnitTypes {
// Every type of the table (ids 0..227), in the game's numbering.
const std::set<UnitType>& allUnitTypes();
// The type with that name ("Protoss Zealot"), or Unknown.
UnitType getUnitType(const std::string& name);

// These are compile-time constants. Their ids are the game's own numbering and are not consecutive
// (4 and 6 are skipped here, for example), so they cannot be used as a dense array index.
inline constexpr UnitType Terran_Marine{0};
inline constexpr UnitType Terran_Ghost{1};
inline constexpr UnitType Terran_Vulture{2};
inline constexpr UnitType Terran_Goliath{3};
inline constexpr UnitType Terran_Siege_Tank_Tank_Mode{5};
inline constexpr UnitType Terran_SCV{7};
inline constexpr UnitType Terran_Wraith{8};
inline constexpr UnitType Terran_Science_Vessel{9};
inline constexpr UnitType Terran_Dropship{11};
inline constexpr UnitType Terran_Battlecruiser{12};
inline constexpr UnitType Terran_Vulture_Spider_Mine{13};
inline constexpr UnitType Terran_Nuclear_Missile{14};
inline constexpr UnitType Terran_Siege_Tank_Siege_Mode{30};
inline constexpr UnitType Terran_Firebat{32};
inline constexpr UnitType Spell_Scanner_Sweep{33};
inline constexpr UnitType Terran_Medic{34};
inline constexpr UnitType Zerg_Larva{35};
inline constexpr UnitType Zerg_Egg{36};
inline constexpr UnitType Zerg_Zergling{37};
inline constexpr UnitType Zerg_Hydralisk{38};
inline constexpr UnitType Zerg_Ultralisk{39};
inline constexpr UnitType Zerg_Broodling{40};
inline constexpr UnitType Zerg_Drone{41};
inline constexpr UnitType Zerg_Overlord{42};
inline constexpr UnitType Zerg_Mutalisk{43};
inline constexpr UnitType Zerg_Guardian{44};
inline constexpr UnitType Zerg_Queen{45};
inline constexpr UnitType Zerg_Defiler{46};
inline constexpr UnitType Zerg_Scourge{47};
inline constexpr UnitType Zerg_Infested_Terran{50};
inline constexpr UnitType Terran_Valkyrie{58};
inline constexpr UnitType Zerg_Cocoon{59};
inline constexpr UnitType Protoss_Corsair{60};
inline constexpr UnitType Protoss_Dark_Templar{61};
inline constexpr UnitType Zerg_Devourer{62};
inline constexpr UnitType Protoss_Dark_Archon{63};
inline constexpr UnitType Protoss_Probe{64};
inline constexpr UnitType Protoss_Zealot{65};
inline constexpr UnitType Protoss_Dragoon{66};
inline constexpr UnitType Protoss_High_Templar{67};
inline constexpr UnitType Protoss_Archon{68};
inline constexpr UnitType Protoss_Shuttle{69};
inline constexpr UnitType Protoss_Scout{70};
inline constexpr UnitType Protoss_Arbiter{71};
inline constexpr UnitType Protoss_Carrier{72};
inline constexpr UnitType Protoss_Interceptor{73};
inline constexpr UnitType Protoss_Reaver{83};
inline constexpr UnitType Protoss_Observer{84};
inline constexpr UnitType Protoss_Scarab{85};
inline constexpr UnitType Zerg_Lurker_Egg{97};
inline constexpr UnitType Zerg_Lurker{103};
inline constexpr UnitType Spell_Disruption_Web{105};
inline constexpr UnitType Terran_Command_Center{106};
inline constexpr UnitType Terran_Comsat_Station{107};
inline constexpr UnitType Terran_Nuclear_Silo{108};
inline constexpr UnitType Terran_Supply_Depot{109};
inline constexpr UnitType Terran_Refinery{110};
inline constexpr UnitType Terran_Barracks{111};
inline constexpr UnitType Terran_Academy{112};
inline constexpr UnitType Terran_Factory{113};
inline constexpr UnitType Terran_Starport{114};
inline constexpr UnitType Terran_Control_Tower{115};
inline constexpr UnitType Terran_Science_Facility{116};
inline constexpr UnitType Terran_Covert_Ops{117};
inline constexpr UnitType Terran_Physics_Lab{118};
inline constexpr UnitType Terran_Machine_Shop{120};
inline constexpr UnitType Terran_Engineering_Bay{122};
inline constexpr UnitType Terran_Armory{123};
inline constexpr UnitType Terran_Missile_Turret{124};
inline constexpr UnitType Terran_Bunker{125};
inline constexpr UnitType Zerg_Infested_Command_Center{130};
inline constexpr UnitType Zerg_Hatchery{131};
inline constexpr UnitType Zerg_Lair{132};
inline constexpr UnitType Zerg_Hive{133};
inline constexpr UnitType Zerg_Nydus_Canal{134};
inline constexpr UnitType Zerg_Hydralisk_Den{135};
inline constexpr UnitType Zerg_Defiler_Mound{136};
inline constexpr UnitType Zerg_Greater_Spire{137};
inline constexpr UnitType Zerg_Queens_Nest{138};
inline constexpr UnitType Zerg_Evolution_Chamber{139};
inline constexpr UnitType Zerg_Ultralisk_Cavern{140};
inline constexpr UnitType Zerg_Spire{141};
inline constexpr UnitType Zerg_Spawning_Pool{142};
inline constexpr UnitType Zerg_Creep_Colony{143};
inline constexpr UnitType Zerg_Spore_Colony{144};
inline constexpr UnitType Zerg_Sunken_Colony{146};
inline constexpr UnitType Zerg_Extractor{149};
inline constexpr UnitType Protoss_Nexus{154};
inline constexpr UnitType Protoss_Robotics_Facility{155};
inline constexpr UnitType Protoss_Pylon{156};
inline constexpr UnitType Protoss_Assimilator{157};
inline constexpr UnitType Protoss_Observatory{159};
inline constexpr UnitType Protoss_Gateway{160};
inline constexpr UnitType Protoss_Photon_Cannon{162};
inline constexpr UnitType Protoss_Citadel_of_Adun{163};
inline constexpr UnitType Protoss_Cybernetics_Core{164};
inline constexpr UnitType Protoss_Templar_Archives{165};
inline constexpr UnitType Protoss_Forge{166};
inline constexpr UnitType Protoss_Stargate{167};
inline constexpr UnitType Protoss_Fleet_Beacon{169};
inline constexpr UnitType Protoss_Arbiter_Tribunal{170};
inline constexpr UnitType Protoss_Robotics_Support_Bay{171};
inline constexpr UnitType Protoss_Shield_Battery{172};
inline constexpr UnitType Resource_Mineral_Field{176};
inline constexpr UnitType Resource_Mineral_Field_Type_2{177};
inline constexpr UnitType Resource_Mineral_Field_Type_3{178};
inline constexpr UnitType Resource_Vespene_Geyser{188};
inline constexpr UnitType Spell_Dark_Swarm{202};
// The same id the default constructor gives.
inline constexpr UnitType None{228};
// The same id that any out-of-range constructor argument becomes.
inline constexpr UnitType Unknown{233};
} // namespace UnitTypes

} // namespace BWAPI
