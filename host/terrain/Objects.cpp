/*
 * Gives the comparators of the region, chokepoint and base sets an ordering by id, and tells
 * whether two regions share a ground component.
 */
#include <BWTA/BaseLocation.h>
#include <BWTA/Chokepoint.h>
#include <BWTA/Region.h>
#include <BWTA/Sets.h>

namespace BWTA {

namespace {
template <class T>
bool id_less(const T* a, const T* b) {
    // A null pointer sorts before any object, and two nulls compare equal.
    if (!a || !b) {
        return !a && b;
    }
    return a->getID() < b->getID();
}
} // namespace

bool RegionLess::operator()(const Region* a, const Region* b) const {
    return id_less(a, b);
}
bool ChokepointLess::operator()(const Chokepoint* a, const Chokepoint* b) const {
    return id_less(a, b);
}
bool BaseLocationLess::operator()(const BaseLocation* a, const BaseLocation* b) const {
    return id_less(a, b);
}

bool Region::isReachable(const Region* other) const {
    return other && other->component_ == component_;
}

} // namespace BWTA
