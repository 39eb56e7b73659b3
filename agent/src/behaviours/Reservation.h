#pragma once
#include <BWAPI/UnitType.h>

namespace vorn {

// The minerals and gas that the executive set aside for one build or train request, given
// back to the world state at most once.
class Reservation {
public:
    // held false: the request reserved nothing (nothing will be given back).
    explicit Reservation(BWAPI::UnitType type, bool held = true);

    // Subtracts the type's price from the world state's reservations the first time only.
    void give_back();
    bool held() const { return held_; }

private:
    BWAPI::UnitType type_;
    bool held_;
};

} // namespace vorn
