/*
 * Keeps the harvesting sites and which workers count to each, and passes every change to the layer
 * below as a message: a new site spawns a harvest behaviour, an assigned worker is given to its
 * site's behaviour, a released worker is withdrawn. A new mineral site takes workers from the
 * fullest sites, and a new gas site takes three from each mineral site that has them. Workers of a
 * gas site whose own assimilator is gone move back to mineral sites. Without a hub no message is
 * sent, but the site records still change.
 */
#include "executive/ResourceManager.h"

#include <cmath>

#include <BWAPI/Game.h>
#include <BWAPI/Player.h>
#include <BWAPI/Unit.h>

#include "messages/GiveUnitsMessage.h"
#include "messages/MessageHub.h"
#include "messages/SpawnBehaviourMessage.h"
#include "messages/WithdrawUnitsMessage.h"
#include "pluginlib/Log.h"
#include "world/WorldState.h"

namespace vorn {

namespace {

constexpr int search_step = 320; // pixels
constexpr int workers_kept = 5;  // a site never gives a new base workers below this
constexpr int gas_workers = 3;   // per mineral site that can spare them
constexpr int saturation = 3;    // workers per mineral field

// No unit of the map lies farther than this from a point on it.
int map_diagonal() {
    const double width = BWAPI::Broodwar->mapWidth() * static_cast<double>(BWAPI::TILE_SIZE);
    const double height = BWAPI::Broodwar->mapHeight() * static_cast<double>(BWAPI::TILE_SIZE);
    return static_cast<int>(std::ceil(std::hypot(width, height)));
}

// Group sizes as int, for the log's %d and for comparisons with the int constants.
int count(const MyUnitGroup& group) {
    return static_cast<int>(group.size());
}

// A gas site's group holds its assimilator; a destroyed one leaves a neutral geyser behind.
bool assimilator_lost(const ResourceSite& site) {
    const BWAPI::Player* self = BWAPI::Broodwar->self();
    for (const BWAPI::Unit* unit : site.minerals.units) {
        if (unit->getHitPoints() >= 1 && unit->getType().isRefinery() && unit->getPlayer() == self) {
            return false;
        }
    }
    return true;
}

} // namespace

void ResourceManager::add_resources(BWAPI::Position position) {
    ResourceSite site;
    site.position = position;
    const MyUnitGroup fields = WorldState::all_units().mineral_fields();
    int radius = search_step;
    site.minerals = fields.in_radius(position, radius);
    log_info("addresourcestuff range is %d, found %d patches", radius, count(site.minerals));
    const int limit = map_diagonal();
    // Each try widens by one step; the last try can pass the diagonal by less than a step (radius
    // 5760 becomes 6080 on a 5793 limit).
    while (site.minerals.size() == 0 && radius < limit) {
        radius += search_step;
        site.minerals = fields.in_radius(position, radius);
        log_info("Trying again, range is now %d, found %d patches", radius, count(site.minerals));
    }
    if (site.minerals.size() == 0) {
        // Workers sent here would stand idle, and a harvest behaviour without fields fails as
        // soon as a worker joins it.
        log_info("WARNING: No mineral fields anywhere near (%d, %d); nobody will harvest there", position.x(),
                 position.y());
    } else {
        // Workers are moved from other sites only when this site has fields to harvest.
        site.harvesters = take_harvesters();
    }
    site.is_gas = false;
    // The site is stored even without fields; open_site then spawns no behaviour for it.
    open_site(site);
}

void ResourceManager::add_gas(BWAPI::Position position, const MyUnitGroup& assimilator) {
    ResourceSite site;
    site.position = position;
    // For a gas site the assimilator's group takes the place of the mineral fields.
    site.minerals = assimilator;
    site.harvesters = take_gas_workers();
    site.is_gas = true;
    open_site(site);
}

void ResourceManager::open_site(ResourceSite site) {
    // Each site gets a fresh id before its behaviour is requested, so later give messages reach
    // this site's behaviour.
    site.behaviour_id = WorldState::instance().next_id();
    if (site.minerals.size() > 0) {
        request_harvest(site.harvesters, site.minerals, site.behaviour_id);
    }
    sites.push_back(site);
}

// Each pass moves one worker from the site with the most workers above 5; a tie goes to the lower
// index. Sites of 8 and 6 give up workers as 8, 7, then 6 and 6 (index 0 first), leaving 5 and 5:
// four workers, the fifth pass finding none.
MyUnitGroup ResourceManager::take_harvesters() {
    prune_dead(); // a worker that died since the last frame is not worth moving
    MyUnitGroup taken;
    for (int pass = 0; pass < workers_kept; ++pass) {
        int fullest = -1;
        for (int i = 0; i < static_cast<int>(sites.size()); ++i) {
            const int size = count(sites[i].harvesters);
            if (size > workers_kept && (fullest < 0 || size > count(sites[fullest].harvesters))) {
                fullest = i;
            }
        }
        if (fullest < 0) {
            break; // no later pass can find one either
        }
        log_info("Adding a harvester from a group at index %d", fullest);
        // The site's first worker, the one that joined earliest, leaves; release_worker lowers its
        // count before the next pass.
        BWAPI::Unit* worker = sites[fullest].harvesters.at(0);
        log_info("Finished adding");
        release_worker(worker);
        taken.add(worker);
    }
    return taken;
}

MyUnitGroup ResourceManager::take_gas_workers() {
    prune_dead();
    MyUnitGroup taken;
    for (ResourceSite& site : sites) {
        // Gas sites and sites under three workers give none; a site with exactly three gives all
        // of them.
        if (site.is_gas || count(site.harvesters) < gas_workers) {
            continue;
        }
        // The three are copied first because release_worker removes each from this same group.
        const std::vector<BWAPI::Unit*> first(site.harvesters.units.begin(),
                                              site.harvesters.units.begin() + gas_workers);
        for (BWAPI::Unit* worker : first) {
            release_worker(worker);
            taken.add(worker);
        }
    }
    return taken;
}

void ResourceManager::request_harvest(const MyUnitGroup& harvesters, const MyUnitGroup& minerals, int id) {
    // Without a hub no behaviour is spawned, though the site is still stored.
    if (!hub) {
        return;
    }
    hub->send_down(
        owner, SpawnBehaviourMessage{id, SpawnBehaviourMessage::Harvest{harvesters, minerals}}.to_message());
}

// Only the first site holding the unit loses it; the withdraw message is sent even when no site
// held it.
void ResourceManager::release_worker(BWAPI::Unit* unit) {
    for (ResourceSite& site : sites) {
        if (site.harvesters.contains(unit)) {
            site.harvesters.remove(unit);
            break;
        }
    }
    if (!hub) {
        return;
    }
    hub->send_down(owner, WithdrawUnitsMessage{MyUnitGroup(unit)}.to_message());
}

// Gas sites never give a worker here; an empty group means no mineral site had one.
MyUnitGroup ResourceManager::take_worker() {
    prune_dead();
    for (ResourceSite& site : sites) {
        if (!site.is_gas && site.harvesters.size() > 0) {
            BWAPI::Unit* worker = site.harvesters.at(0);
            release_worker(worker);
            return MyUnitGroup(worker);
        }
    }
    return MyUnitGroup();
}

bool ResourceManager::assign_worker(BWAPI::Unit* worker) {
    const int index = site_for(worker->getPosition());
    if (index < 0) {
        return false;
    }
    ResourceSite& site = sites[static_cast<size_t>(index)];
    // The site counts the worker before the give message goes to that site's behaviour.
    site.harvesters.add(worker);
    if (hub) {
        hub->send_down(owner, GiveUnitsMessage{site.behaviour_id, MyUnitGroup(worker)}.to_message());
    }
    return true;
}

// Gas sites and sites without fields are passed over; the first eligible site is the starting
// choice.
int ResourceManager::site_for(BWAPI::Position position) const {
    int choice = -1;
    int best = 0;
    for (int i = 0; i < static_cast<int>(sites.size()); ++i) {
        const ResourceSite& site = sites[static_cast<size_t>(i)];
        if (site.is_gas || site.minerals.size() == 0) {
            continue;
        }
        const int distance = site.position.getApproxDistance(position);
        if (choice < 0) {
            choice = i;
            best = distance;
            continue;
        }
        // The saturation test looks at the current choice, not at the nearer candidate.
        const ResourceSite& current = sites[static_cast<size_t>(choice)];
        // With site A at 500 pixels holding 24 workers on 8 fields and site B at 200, A stays the
        // choice, since 24 is not below 3 × 8; with 20 workers at A, B wins.
        if (distance < best && count(current.harvesters) < saturation * count(current.minerals)) {
            choice = i;
            best = distance;
        }
    }
    return choice;
}

MyUnitGroup ResourceManager::release_lost_gas_sites() {
    MyUnitGroup homeless;
    for (size_t i = 0; i < sites.size(); ++i) {
        if (!sites[i].is_gas || sites[i].harvesters.size() == 0 || !assimilator_lost(sites[i])) {
            continue;
        }
        log_info("WARNING: The assimilator of site %d is gone; its %d workers go back to minerals",
                 static_cast<int>(i), count(sites[i].harvesters));
        // Copied because release_worker removes each worker from this site's group while the loop
        // runs.
        const MyUnitGroup workers = sites[i].harvesters;
        for (BWAPI::Unit* worker : workers.units) {
            release_worker(worker);
            // site_for skips gas sites, so a worker never returns to the lost site.
            if (!assign_worker(worker)) {
                homeless.add(worker);
            }
        }
    }
    return homeless;
}

void ResourceManager::prune_dead() {
    for (ResourceSite& site : sites) {
        // Workers that died drop out of every site's count.
        site.harvesters.remove_dead();
    }
}

} // namespace vorn
