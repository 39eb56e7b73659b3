#pragma once
#include <set>
#include <string>

namespace BWAPI {

class UnitType;

// A race of the game, identified by the game's own race id; an id outside the table behaves as
// Races::Unknown. Only Zerg, Terran and Protoss have units: the others answer UnitTypes::None
// for their worker, centre, refinery and supply provider.
class Race {
public:
    static constexpr int count = 9;
    static constexpr int unknown_id = 8;

    constexpr Race() : id_(7) {}
    constexpr explicit Race(int id) : id_(id >= 0 && id < count ? id : unknown_id) {}

    int getID() const { return id_; }
    // "Zerg", "Terran", "Protoss", ...
    const std::string& getName() const;
    UnitType getWorker() const;
    UnitType getCenter() const;
    UnitType getRefinery() const;
    UnitType getSupplyProvider() const;

    bool operator==(const Race& o) const { return id_ == o.id_; }
    bool operator!=(const Race& o) const { return id_ != o.id_; }
    bool operator<(const Race& o) const { return id_ < o.id_; }

private:
    int id_;
};

namespace Races {
inline constexpr Race Zerg{0};
inline constexpr Race Terran{1};
inline constexpr Race Protoss{2};
inline constexpr Race Random{6};
inline constexpr Race None{7};
inline constexpr Race Unknown{8};
// The race with that name, case-insensitive, or Unknown.
Race getRace(const std::string& name);
} // namespace Races

} // namespace BWAPI
