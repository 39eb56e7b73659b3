#pragma once
#include <string>

#include <BWAPI/Position.h>
#include <BWAPI/UnitType.h>

#include "behaviours/IBehaviour.h"
#include "behaviours/Reservation.h"

namespace BWAPI {
class Unit;
}

namespace vorn {

// Orders one worker to build one building at a site. A refused order moves the site to the
// next free one nearby; an accepted order that the host dropped before the building appeared
// is given again. The worker is handed back (UnitsReleased) and the reserved price given back
// as soon as the building appears; at its completion the behaviour succeeds and reports the
// building (BuildingCompleted). It fails when the worker is gone before the building appears,
// when no site is left or the order has been refused for a game minute (the reserved price
// and the site are then given back too), and when the building is destroyed before it is
// completed (its site is then free again).
struct BuildBehaviour : IBehaviour {
    // Takes over the price that the executive set aside for the request (an empty price: none
    // was set aside, nothing is given back). Throws std::runtime_error unless the group holds
    // exactly one unit; the price is then given back.
    BuildBehaviour(BWAPI::UnitType type, MyUnitGroup worker, BWAPI::Position location);
    BuildBehaviour(BWAPI::UnitType type, MyUnitGroup worker, BWAPI::Position location, Reservation price);
    // A behaviour that ends unfinished gives back what it still holds.
    ~BuildBehaviour() override;

    // While the worker is selected: the footprint's outline.
    void draw() override;
    // "Build: <type name>".
    std::string name() override;
    BehaviourResult update() override;
    void on_start() override;
    void on_success() override;

    BWAPI::Position location; // top-left corner of the footprint, pixels
    BWAPI::UnitType type;
    std::string label;
    int start_frame = 0; // of the latest build order
    bool build_issued = false;
    BWAPI::Unit* building = nullptr;
    int refused_since = -1; // frame of the first of the build orders refused in a row; -1: none

private:
    void issue_build();
    bool refused_too_long() const;
    bool order_lapsed() const;
    // Clears the footprint's reservation and reserves a site near it; false when none is left.
    bool move_site();
    void look_for_building();
    BehaviourResult give_up();
    void release_site_and_price();

    Reservation reservation;
    bool gave_up = false;
};

} // namespace vorn
