/*
 * Declares the technology value type: a tech id, forced into the table's range when constructed
 * and compared by id. Its names, prices and times come from the type table. TechTypes names the
 * ids and gives the set of all types.
 */
#pragma once
#include <set>
#include <string>

#include <BWAPI/Race.h>

namespace BWAPI {

class UnitType;

// A technology of the game (a spell or an ability to research), identified by the game's own
// tech id; an id outside the table behaves as TechTypes::Unknown. All figures come from the
// type table.
class TechType {
public:
    // count is one past the largest id; any out-of-range id is turned into unknown_id.
    static constexpr int count = 47;
    static constexpr int unknown_id = 46;

    // The default is id 44, TechTypes::None, not Unknown.
    constexpr TechType() : id_(44) {}
    // For example, TechType(47) and TechType(-1) both become id 46, Unknown.
    constexpr explicit TechType(int id) : id_(id >= 0 && id < count ? id : unknown_id) {}

    int getID() const { return id_; }
    const std::string& getName() const;
    Race getRace() const;
    int mineralPrice() const;
    int gasPrice() const;
    int researchTime() const;
    int energyUsed() const;
    UnitType whatResearches() const;

    bool operator==(const TechType& o) const { return id_ == o.id_; }
    bool operator!=(const TechType& o) const { return id_ != o.id_; }
    // Ordering by id lets TechType be stored in std::set, as allTechTypes returns.
    bool operator<(const TechType& o) const { return id_ < o.id_; }

private:
    int id_;
};

namespace TechTypes {
const std::set<TechType>& allTechTypes();

inline constexpr TechType Stim_Packs{0};
inline constexpr TechType Lockdown{1};
inline constexpr TechType EMP_Shockwave{2};
inline constexpr TechType Spider_Mines{3};
inline constexpr TechType Scanner_Sweep{4};
inline constexpr TechType Tank_Siege_Mode{5};
inline constexpr TechType Defensive_Matrix{6};
inline constexpr TechType Irradiate{7};
inline constexpr TechType Yamato_Gun{8};
inline constexpr TechType Cloaking_Field{9};
inline constexpr TechType Personnel_Cloaking{10};
inline constexpr TechType Burrowing{11};
inline constexpr TechType Infestation{12};
inline constexpr TechType Spawn_Broodlings{13};
inline constexpr TechType Dark_Swarm{14};
inline constexpr TechType Plague{15};
inline constexpr TechType Consume{16};
inline constexpr TechType Ensnare{17};
inline constexpr TechType Parasite{18};
inline constexpr TechType Psionic_Storm{19};
inline constexpr TechType Hallucination{20};
inline constexpr TechType Recall{21};
inline constexpr TechType Stasis_Field{22};
inline constexpr TechType Archon_Warp{23};
inline constexpr TechType Restoration{24};
inline constexpr TechType Disruption_Web{25};
// Ids 26, 33 and 35 to 43 have no constant here; built from those ids they keep their value, since
// each is below count.
inline constexpr TechType Mind_Control{27};
inline constexpr TechType Dark_Archon_Meld{28};
inline constexpr TechType Feedback{29};
inline constexpr TechType Optical_Flare{30};
inline constexpr TechType Maelstrom{31};
inline constexpr TechType Lurker_Aspect{32};
inline constexpr TechType Healing{34};
inline constexpr TechType None{44};
// Nuclear_Strike, id 45, comes after None and is still a valid id below Unknown.
inline constexpr TechType Nuclear_Strike{45};
inline constexpr TechType Unknown{46};
} // namespace TechTypes

} // namespace BWAPI
