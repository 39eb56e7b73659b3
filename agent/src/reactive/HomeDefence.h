#pragma once
#include "units/MyUnitGroup.h"

namespace vorn {

struct DefendBehaviour;
struct RootBehaviour;

// The reactive layer's defence of the bases. When enemy fighters attack a base
// (threats_to_bases), it puts enough of the own army into one DefendBehaviour under the root
// to beat them by a margin: the units nearest home first, so that the army waiting at home
// answers before any unit of an attack under way is called back, and as many of those as it
// takes. The units leave the behaviours that held them; when the defence is over they go back
// to the executive.
class HomeDefence {
public:
    // Once a frame; it looks every few frames.
    void update(RootBehaviour& root);

    // What the defenders' fighting value must come to, against the threats'.
    static constexpr double margin = 1.5;

private:
    static DefendBehaviour* defence_under(RootBehaviour& root);
    // The own fighters not yet defending, nearest home first.
    static MyUnitGroup candidates(const MyUnitGroup& defending);

    int look_countdown = 1;
};

} // namespace vorn
