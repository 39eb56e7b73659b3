#pragma once
#include <map>

#include "units/MyUnitGroup.h"

namespace vorn {

struct DefendBehaviour;
struct RootBehaviour;

// The reactive layer's defence of the bases. When enemy fighters attack a base
// (threats_to_bases), it puts enough of the own army into one DefendBehaviour under the root
// to beat them by a margin: the units nearest home first, so that the army waiting at home
// answers before any unit of an attack under way is called back, and as many of those as it
// takes. The units leave the behaviours that held them; when the defence is over they go back
// to the executive. The workers of a site whose attackers outweigh the own fighters there
// leave for another site that is safe (they keep mining where the site can be held, and stay
// where there is nowhere safer), and come back once no enemy has been near for a while.
class HomeDefence {
public:
    // Once a frame; it looks every few frames.
    void update(RootBehaviour& root);

    // What the defenders' fighting value must come to, against the threats'.
    static constexpr double margin = 1.5;
    // Looks without an enemy near an evacuated site before its workers come back.
    static constexpr int calm_looks = 12;

private:
    static DefendBehaviour* defence_under(RootBehaviour& root);
    // The own fighters not yet defending, nearest home first.
    static MyUnitGroup candidates(const MyUnitGroup& defending);
    void call_defenders(RootBehaviour& root, const MyUnitGroup& threats);
    void guard_workers(RootBehaviour& root, const MyUnitGroup& threats);

    int look_countdown = 1;
    std::map<int, int> calm_at_site; // looks without an enemy near each evacuated site, by its id
};

} // namespace vorn
