#pragma once
#include <vector>

#include <BWAPI/Position.h>

#include "behaviours/GroupMovement.h"
#include "behaviours/IBehaviour.h"

namespace vorn {

// Sends its units round a list of locations. A location where a unit, within 160 pixels of
// it, sees a building leaves the list, and is reported (LocationScouted) when the building is
// the enemy's; a location where nothing is seen stays, so the scouts circle through those
// left. A scout is ordered when its target changes and again only when it stopped short and
// got closer since its last order (ArrivalWatch). Succeeds when no location or no unit is left.
struct ScoutBehaviour : IBehaviour {
    // Throws std::runtime_error for an empty group.
    ScoutBehaviour(MyUnitGroup units, std::vector<BWAPI::Position> locations);
    ~ScoutBehaviour() override;

    BehaviourResult update() override;
    void on_start() override;

    BWAPI::Position target{0, 0};
    std::vector<BWAPI::Position> locations;
    int location_index = 0;

private:
    // Looks around the unit when it is near the target; false when no location is left.
    bool look_around(const BWAPI::Unit* unit);
    void drop_current_location();
    // Sends every unit to the target when it has changed, else those that stopped short.
    void keep_moving();

    BWAPI::Position sent_to = BWAPI::Positions::None; // the target the units were last sent to
    ArrivalWatch watch;
};

} // namespace vorn
