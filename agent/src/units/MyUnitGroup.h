#pragma once
#include <vector>

#include <BWAPI/Position.h>
#include <BWAPI/UnitType.h>
#include <BWAPI/UpgradeType.h>

namespace BWAPI {
class Unit;
}

namespace vorn {

// An ordered list of the host's units with set-like operations and filters. A group never
// owns its units. Every operation keeps the relative order of the units it keeps; filters
// return new groups and leave this one unchanged.
struct MyUnitGroup {
    MyUnitGroup() = default;
    explicit MyUnitGroup(BWAPI::Unit* unit);

    unsigned int size() const;
    // Logs and throws std::runtime_error("Invalid index in MyUnitGroup::at()") when out of range.
    BWAPI::Unit* at(unsigned int index) const;
    bool contains(const BWAPI::Unit* unit) const;
    bool has_type(BWAPI::UnitType type) const;
    // Whether a unit of the group is selected in the game's interface.
    bool has_selected_unit() const;

    // Appends the unit unless it is already in the group.
    void add(BWAPI::Unit* unit);
    void add_all(const MyUnitGroup& other);
    // Erases the first occurrence; nothing when absent.
    void remove(const BWAPI::Unit* unit);
    // Works on a snapshot of the other group, so removing a group from itself empties it.
    void remove_all(const MyUnitGroup& other);
    // Takes out the units with fewer than 1 hit point, and null entries, and returns them.
    MyUnitGroup remove_dead();

    MyUnitGroup of_type(BWAPI::UnitType type) const;
    MyUnitGroup mineral_fields() const;
    // Units of the type that builds or trains the given type.
    MyUnitGroup builders_of(BWAPI::UnitType type) const;
    // Units of the type that researches the upgrade.
    MyUnitGroup upgraders_of(BWAPI::UpgradeType upgrade) const;
    // The own player's units; none in a replay, where the host has no own player.
    MyUnitGroup mine() const;
    // The units of the player Game::enemy names (with several enemies, only that one's); none
    // in a replay.
    MyUnitGroup enemy() const;
    MyUnitGroup workers() const;
    MyUnitGroup buildings() const;
    MyUnitGroup completed() const;
    MyUnitGroup not_being_constructed() const;
    MyUnitGroup not_training() const;
    MyUnitGroup not_upgrading() const;
    // Units strictly closer than the radius (pixels) to the position.
    MyUnitGroup in_radius(BWAPI::Position position, int radius) const;
    // The first unit of the type created at or after the frame, alone; units without a
    // UnitInfo are skipped.
    MyUnitGroup first_of_type_since(BWAPI::UnitType type, int frame) const;
    // Neither workers nor buildings, and alive.
    MyUnitGroup combat_units() const;

    std::vector<BWAPI::Unit*> units;

private:
    template <class Keep>
    MyUnitGroup filter(Keep keep) const;
};

} // namespace vorn
