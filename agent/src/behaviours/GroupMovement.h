#pragma once
#include <functional>
#include <map>

#include <BWAPI/Position.h>

#include "units/MyUnitGroup.h"

namespace BWAPI {
class Unit;
}

namespace vorn {

// What the behaviours that send units to a position share.

// Pixels from the destination within which a unit has arrived.
constexpr int arrival_distance = 320;

// Follows the units a behaviour sends to one target, so that no unit is sent again and again
// without effect and no unit holds the group for ever: one that has arrived stays where it is;
// one that stopped short no closer than when it was last sent cannot get closer (the host took
// it as near as it could) and counts as arrived from then on; so does one that has come no
// closer for a long while (a fight holds it, or a way it cannot pass).
class ArrivalWatch {
public:
    explicit ArrivalWatch(int distance) : distance(distance) {}

    // The unit was sent to the target now.
    void sent(const BWAPI::Unit* unit, BWAPI::Position target);
    bool was_sent(const BWAPI::Unit* unit) const { return progress.count(unit) > 0; }
    // Notes how close the units sent have come; once every update.
    void follow(const MyUnitGroup& units, BWAPI::Position target);
    // Whether a unit that has stopped is to be sent to the target again: not when it has
    // arrived, nor when it got no closer since it was last sent (it then counts as arrived).
    bool send_again(const BWAPI::Unit* unit, BWAPI::Position target);
    // Within the distance of the target, or unable to get closer.
    bool arrived(const BWAPI::Unit* unit, BWAPI::Position target) const;
    bool all_arrived(const MyUnitGroup& units, BWAPI::Position target) const;
    // Forgets every unit, for a new target or after a fight took the units elsewhere.
    void clear();

    // Frames without coming closer after which a unit counts as arrived.
    static constexpr int patience = 480;

private:
    struct Progress {
        int when_sent;     // distance to the target at the last order
        int closest;       // the least distance since the first order
        int closest_frame; // when it came that close
        bool stuck;        // counts as arrived
    };

    int distance;
    std::map<const BWAPI::Unit*, Progress> progress;
};

// While a unit of the group is selected: a green line from every unit to the target.
void draw_lines_to(const MyUnitGroup& units, BWAPI::Position target);

// A ground unit that has stopped beyond arrival distance and has no ground path to the
// target: the host left it at the nearest ground it can reach, so it will never arrive.
bool stranded(const BWAPI::Unit* unit, BWAPI::Position target);

// Logs which unit cannot reach the target.
void log_stranded(const BWAPI::Unit* unit, BWAPI::Position target);

// Orders again every unit of the group that `waiting` says has stopped, unless the watch says
// it has arrived or cannot get closer. A unit that was sent before and now stands stranded is
// logged and stops the round: the answer is false, and the behaviour fails.
bool reorder_waiting(const MyUnitGroup& units, ArrivalWatch& watch, BWAPI::Position target,
                     const std::function<bool(const BWAPI::Unit*)>& waiting,
                     const std::function<void(BWAPI::Unit*)>& order);

} // namespace vorn
