#pragma once
#include <BWAPI/UnitType.h>

namespace vorn {

// The owner of the minerals and gas that the executive set aside (WorldState::reserve) for one
// build or train request. It moves with the request from the spawn into its behaviour and gives
// the price back to the world state exactly once: when the behaviour spends it, or when the
// owner is destroyed still holding it (a refused spawn, a behaviour that ended unfinished).
class Reservation {
public:
    // Holds nothing: the request set nothing aside.
    Reservation() = default;
    // Takes over the price of one unit of the type, set aside for the request.
    explicit Reservation(BWAPI::UnitType type);
    Reservation(Reservation&& other) noexcept;
    Reservation& operator=(Reservation&& other) noexcept;
    Reservation(const Reservation&) = delete;
    Reservation& operator=(const Reservation&) = delete;
    ~Reservation();

    // Subtracts the price from the world state's reservations, the first time only.
    void give_back();
    bool held() const { return held_; }

private:
    BWAPI::UnitType type_;
    bool held_ = false;
};

} // namespace vorn
