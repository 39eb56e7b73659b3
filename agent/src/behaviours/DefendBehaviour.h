#pragma once
#include <map>

#include <BWAPI/Position.h>

#include "behaviours/IBehaviour.h"

namespace BWAPI {
class Unit;
}

namespace vorn {

// Defends the bases: the units attack-move onto the enemy fighters that attack a base
// (threats_to_bases), each unit onto the one nearest to it, and fight them as the game's
// attack-move does; they go no farther than the threats, so they never leave the bases
// undefended to chase. Once no enemy has attacked a base for a while the units are handed back
// (UnitsReleased) and the behaviour succeeds. The reactive layer's home defence makes it and
// gives it its units.
struct DefendBehaviour : IBehaviour {
    explicit DefendBehaviour(MyUnitGroup units);

    // "Defend: [<units>, <threats>]".
    std::string name() override;
    BehaviourResult update() override;
    void on_start() override;
    void units_added(const MyUnitGroup& added) override;

    MyUnitGroup threats;
    int calm_frames = 0; // since the last threat was seen

    // Frames without a threat after which the defence is over.
    static constexpr int calm_enough = 96;

private:
    void look();
    void send_to_threats(const MyUnitGroup& group);

    int look_countdown = 1;
    std::map<const BWAPI::Unit*, BWAPI::Position> sent; // where each unit was sent last
};

} // namespace vorn
