/*
 * Implements move-only ownership of a reserved price. A move passes on the held flag and clears it
 * in the source, so only one object can give the price back.
 */
#include "behaviours/Reservation.h"

#include <utility>

#include "world/WorldState.h"

namespace vorn {

Reservation::Reservation(BWAPI::UnitType type) : type_(type), held_(true) {}

Reservation::Reservation(Reservation&& other) noexcept
    : type_(other.type_), held_(std::exchange(other.held_, false)) {}

Reservation& Reservation::operator=(Reservation&& other) noexcept {
    if (this != &other) {
        // The price held before is returned, not lost.
        give_back();
        type_ = other.type_;
        held_ = std::exchange(other.held_, false);
    }
    return *this;
}

Reservation::~Reservation() {
    give_back();
}

void Reservation::give_back() {
    if (!held_) {
        return;
    }
    held_ = false;
    WorldState::instance().give_back(type_);
}

} // namespace vorn
