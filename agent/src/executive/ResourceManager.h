#pragma once
#include <vector>

#include <BWAPI/Position.h>

#include "executive/ResourceSite.h"
#include "units/MyUnitGroup.h"

namespace BWAPI {
class Unit;
}

namespace vorn {

class ILayer;
class MessageHub;

// The executive's harvesting sites and which workers harvest where. It commands no unit: it
// tells the layer below, through the hub, which workers a harvest behaviour gets or loses.
// Sites are only ever appended, so a site's index stays valid for the whole game.
struct ResourceManager {
    ResourceManager() = default;
    ResourceManager(ILayer* owner, MessageHub* hub) : owner(owner), hub(hub) {}

    // Opens a mineral site at the position with the mineral fields nearest to it and spawns its
    // harvest behaviour. The search widens in steps of 320 pixels but never past the map's
    // diagonal; a site that finds no field gets no workers and no behaviour.
    void add_resources(BWAPI::Position position);
    // Opens a gas site at the assimilator and spawns its harvest behaviour.
    void add_gas(BWAPI::Position position, const MyUnitGroup& assimilator);
    // Sends the worker to the mineral site that site_for chooses; false (nothing sent) when
    // there is no mineral site with mineral fields.
    bool assign_worker(BWAPI::Unit* worker);
    // At most one worker, taken from the first mineral site that has one.
    MyUnitGroup take_worker();
    // Takes the unit out of its site and out of every behaviour below.
    void release_worker(BWAPI::Unit* unit);
    void prune_dead();
    // The workers of a gas site whose assimilator is gone (destroyed, or no longer an own
    // refinery) leave it for the mineral sites; returns those that found no mineral site.
    MyUnitGroup release_lost_gas_sites();

    // Up to 5 workers from the sites with more than 5, the fullest site first.
    MyUnitGroup take_harvesters();
    // The first three workers of every mineral site that has at least three.
    MyUnitGroup take_gas_workers();
    // The index of the mineral site for a worker at the position, -1 when there is none. A
    // nearer site wins only while the current choice is below 3 workers per mineral field.
    int site_for(BWAPI::Position position) const;
    void request_harvest(const MyUnitGroup& harvesters, const MyUnitGroup& minerals, int id);

    ILayer* owner = nullptr;   // named as the sender of every message
    MessageHub* hub = nullptr; // not owned
    std::vector<ResourceSite> sites;

private:
    void open_site(ResourceSite site);
};

} // namespace vorn
