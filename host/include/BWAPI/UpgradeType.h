/*
 * Declares a value type for upgrades: one id clamped into [0, count) by the constructors, compared
 * and ordered only by that id, plus per-level price and time lookups defined elsewhere. UnitType
 * is only forward-declared here, so callers must include UnitType.h before they use the results of
 * whatUpgrades and whatsRequired. The UpgradeTypes namespace offers the ordered set of upgrades, a
 * lookup by name and compile-time constants.
 */
#pragma once
#include <set>
#include <string>

#include <BWAPI/Race.h>

namespace BWAPI {

class UnitType;

// An upgrade of the game, identified by the game's own upgrade id. Prices and times are
// per level: level n costs base + (n-1) * factor.
class UpgradeType {
public:
    static constexpr int count = 63;
    // The fallback for out-of-range ids. It equals count - 1 and Unknown's id.
    static constexpr int unknown_id = 62;

    // A default-constructed UpgradeType is None (id 61), not Unknown.
    constexpr UpgradeType() : id_(61) {}
    // UpgradeType(63) and UpgradeType(-5) both hold 62, so they compare equal to each other and to
    // Unknown.
    constexpr explicit UpgradeType(int id) : id_(id >= 0 && id < count ? id : unknown_id) {}

    int getID() const { return id_; }
    const std::string& getName() const;
    Race getRace() const;
    // The default level of 1 gives the base price. By the class rule, level 3 costs base + 2 *
    // factor.
    int mineralPrice(int level = 1) const;
    int gasPrice(int level = 1) const;
    int upgradeTime(int level = 1) const;
    int maxRepeats() const;
    UnitType whatUpgrades() const;
    // The building needed, besides the upgrading one, to research that level (None if none).
    UnitType whatsRequired(int level = 1) const;

    bool operator==(const UpgradeType& o) const { return id_ == o.id_; }
    bool operator!=(const UpgradeType& o) const { return id_ != o.id_; }
    // Id order. This is the order allUpgradeTypes' set relies on.
    bool operator<(const UpgradeType& o) const { return id_ < o.id_; }

private:
    int id_;
};

namespace UpgradeTypes {
// Every upgrade of the game (not None or Unknown), ordered by id.
const std::set<UpgradeType>& allUpgradeTypes();
UpgradeType getUpgradeType(const std::string& name);

inline constexpr UpgradeType Terran_Infantry_Armor{0};
inline constexpr UpgradeType Terran_Vehicle_Plating{1};
inline constexpr UpgradeType Terran_Ship_Plating{2};
inline constexpr UpgradeType Zerg_Carapace{3};
inline constexpr UpgradeType Zerg_Flyer_Carapace{4};
inline constexpr UpgradeType Protoss_Ground_Armor{5};
inline constexpr UpgradeType Protoss_Air_Armor{6};
inline constexpr UpgradeType Terran_Infantry_Weapons{7};
inline constexpr UpgradeType Terran_Vehicle_Weapons{8};
inline constexpr UpgradeType Terran_Ship_Weapons{9};
inline constexpr UpgradeType Zerg_Melee_Attacks{10};
inline constexpr UpgradeType Zerg_Missile_Attacks{11};
inline constexpr UpgradeType Zerg_Flyer_Attacks{12};
inline constexpr UpgradeType Protoss_Ground_Weapons{13};
inline constexpr UpgradeType Protoss_Air_Weapons{14};
inline constexpr UpgradeType Protoss_Plasma_Shields{15};
inline constexpr UpgradeType U_238_Shells{16};
inline constexpr UpgradeType Ion_Thrusters{17};
// Ids are not consecutive: 18 is skipped between Ion_Thrusters and Titan_Reactor.
inline constexpr UpgradeType Titan_Reactor{19};
inline constexpr UpgradeType Ocular_Implants{20};
inline constexpr UpgradeType Moebius_Reactor{21};
inline constexpr UpgradeType Apollo_Reactor{22};
inline constexpr UpgradeType Colossus_Reactor{23};
inline constexpr UpgradeType Ventral_Sacs{24};
inline constexpr UpgradeType Antennae{25};
inline constexpr UpgradeType Pneumatized_Carapace{26};
inline constexpr UpgradeType Metabolic_Boost{27};
inline constexpr UpgradeType Adrenal_Glands{28};
inline constexpr UpgradeType Muscular_Augments{29};
inline constexpr UpgradeType Grooved_Spines{30};
inline constexpr UpgradeType Gamete_Meiosis{31};
inline constexpr UpgradeType Metasynaptic_Node{32};
inline constexpr UpgradeType Singularity_Charge{33};
inline constexpr UpgradeType Leg_Enhancements{34};
inline constexpr UpgradeType Scarab_Damage{35};
inline constexpr UpgradeType Reaver_Capacity{36};
inline constexpr UpgradeType Gravitic_Drive{37};
inline constexpr UpgradeType Sensor_Array{38};
inline constexpr UpgradeType Gravitic_Boosters{39};
inline constexpr UpgradeType Khaydarin_Amulet{40};
inline constexpr UpgradeType Apial_Sensors{41};
inline constexpr UpgradeType Gravitic_Thrusters{42};
inline constexpr UpgradeType Carrier_Capacity{43};
inline constexpr UpgradeType Khaydarin_Core{44};
inline constexpr UpgradeType Argus_Jewel{47};
inline constexpr UpgradeType Argus_Talisman{49};
inline constexpr UpgradeType Caduceus_Reactor{51};
inline constexpr UpgradeType Chitinous_Plating{52};
inline constexpr UpgradeType Anabolic_Synthesis{53};
inline constexpr UpgradeType Charon_Boosters{54};
// The same id the default constructor gives.
inline constexpr UpgradeType None{61};
inline constexpr UpgradeType Unknown{62};
} // namespace UpgradeTypes

} // namespace BWAPI
