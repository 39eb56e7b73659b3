#pragma once
#include <set>

namespace BWTA {

class Region;
class Chokepoint;
class BaseLocation;

// Terrain sets are ordered by the objects' ids (their order of creation in the analysis),
// never by address, so that every run sees the same order.
struct RegionLess {
    bool operator()(const Region* a, const Region* b) const;
};
struct ChokepointLess {
    bool operator()(const Chokepoint* a, const Chokepoint* b) const;
};
struct BaseLocationLess {
    bool operator()(const BaseLocation* a, const BaseLocation* b) const;
};

using RegionSet = std::set<Region*, RegionLess>;
using ChokepointSet = std::set<Chokepoint*, ChokepointLess>;
using BaseLocationSet = std::set<BaseLocation*, BaseLocationLess>;

} // namespace BWTA
