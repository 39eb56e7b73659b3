#pragma once
#include <string>

namespace vorn {

// One step of a plan. Every item carries all seven kind records; only the record of its kind
// means anything, and only that one is compared by operator==.
struct PlanItem {
    // A fixed underlying type lets any int read from a case base be held without undefined
    // behaviour; kinds outside BUILD..SCOUT never compare equal.
    enum Kind : int { BUILD = 0, TRAIN = 1, UPGRADE = 2, ATTACK = 3, DEFEND = 4, EXPAND = 5, SCOUT = 6 };

    struct Build {
        int type = 0; // unit type id of the building
    };
    struct Train {
        int type = 0; // unit type id
        int count = 0;
    };
    struct Upgrade {
        int type = 0; // upgrade type id
    };
    struct Attack {
        int value = 3;
    };
    struct Defend {
        int value = 3;
    };
    struct Expand {
        int value = 3;
    };
    struct Scout {
        int value = 3;
    };

    Kind kind = BUILD;
    Build build;
    Train train;
    Upgrade upgrade;
    Attack attack;
    Defend defend;
    Expand expand;
    Scout scout;
    int id = -1;
    int wait_until = 0; // frame by which the awaited item should be done
    int waits_for = -1; // id of the awaited item; -1 for none

    // Same kind and equal records of that kind; ids and waits are ignored.
    bool operator==(const PlanItem& other) const;
    bool operator!=(const PlanItem& other) const { return !(*this == other); }

    // The text that shows the item on screen: "Build Protoss Pylon", "Attack", ... and
    // "UNKNOWN" for a kind outside BUILD..SCOUT.
    static std::string kind_name(const PlanItem& item);
};

} // namespace vorn
