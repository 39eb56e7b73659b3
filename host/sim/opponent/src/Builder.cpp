/*
 * Tracks one player's construction orders. start finds a site and a worker, order issues the build
 * command and charges the snapshot, and update, called at the start of each turn, drops orders
 * whose building stands and records failed ones. Failed (type id, site) pairs go into
 * failed_sites_, which is only ever added to here, and both site searches skip those pairs.
 * Non-refinery sites are searched in square rings around the first Nexus and must pass
 * keeps_clear. Refineries take the first buildable geyser near any Nexus.
 */
#include "Builder.h"

#include <cmath>
#include <limits>

#include <rules/Footprint.h>

namespace opponent::detail {

namespace {

// How long a worker may take to reach its site before the order counts as lost.
constexpr int order_timeout_frames = 1500;
// The search looks this many tiles around the base.
constexpr int search_radius_tiles = 24;

// Pixel centre of the area the type covers with its top-left tile at site, so distances are
// measured from the building rather than from its corner tile.
BWAPI::Position footprint_centre(BWAPI::UnitType type, BWAPI::TilePosition site) {
    return rules::centre_of(rules::footprint_of(type, site));
}

} // namespace

Builder::Builder(sim::SimGame& game, BWAPI::Player& player) : game_(game), player_(player) {}

// Only units on the site's top-left tile are looked at. A match needs the same type, this player
// as owner and the same top-left tile, so another player's building there does not close the
// order.
bool Builder::building_stands(const Order& order) const {
    for (BWAPI::Unit* unit : game_.getUnitsOnTile(order.site.x(), order.site.y())) {
        if (unit->getType() == order.type && unit->getPlayer() == &player_ &&
            unit->getTilePosition() == order.site) {
            return true;
        }
    }
    return false;
}

// Rebuilds the order list from the survivors: standing buildings and failed orders are dropped,
// and the rest stay open.
void Builder::update(Snapshot& snapshot) {
    int now = game_.getFrameCount();
    std::vector<Order> open;
    for (const Order& order : orders_) {
        if (building_stands(order)) {
            continue;
        }
        bool worker_lost = order.worker->getHitPoints() < 1;
        // The 8-frame grace lets a freshly ordered worker stop being idle. For an order at frame
        // 100, an idle worker at frame 105 is still waited for, but at frame 109 the order fails.
        bool worker_gave_up = now - order.frame > 8 && order.worker->isIdle();
        if (worker_lost || worker_gave_up || now - order.frame > order_timeout_frames) {
            failed_sites_.insert({order.type.getID(), order.site});
            continue;
        }
        // Each open order keeps its price out of this turn's snapshot, so later purchases this
        // turn treat that money as already spent.
        snapshot.minerals -= order.type.mineralPrice();
        snapshot.gas -= order.type.gasPrice();
        open.push_back(order);
    }
    orders_.swap(open);
}

int Builder::pending(BWAPI::UnitType type) const {
    int count = 0;
    for (const Order& order : orders_) {
        count += order.type == type ? 1 : 0;
    }
    return count;
}

bool Builder::is_builder(const BWAPI::Unit* worker) const {
    for (const Order& order : orders_) {
        if (order.worker == worker) {
            return true;
        }
    }
    return false;
}

// Needs at least one Nexus, since both the worker search and find_site start from the first one.
bool Builder::start(BWAPI::UnitType type, Snapshot& snapshot, const std::set<int>& reserved_workers) {
    if (snapshot.nexuses.empty() || !snapshot.can_afford(type)) {
        return false;
    }
    // This worker, nearest the first Nexus, only serves for the canBuildHere checks during the
    // search. order picks the builder again, nearest the chosen site, so it may be a different
    // worker.
    BWAPI::Unit* any_worker =
        choose_worker(snapshot.nexuses.front()->getPosition(), snapshot, reserved_workers);
    if (!any_worker) {
        return false;
    }
    auto site = find_site(type, any_worker, snapshot);
    if (!site) {
        return false;
    }
    // A refused order marks the site as failed, so the next search moves on to another tile.
    if (!order(type, *site, snapshot, reserved_workers)) {
        failed_sites_.insert({type.getID(), *site});
        return false;
    }
    return true;
}

// The site is not checked or searched here, and a refusal is not recorded in failed_sites_.
bool Builder::start_at(BWAPI::UnitType type, BWAPI::TilePosition site, Snapshot& snapshot,
                       const std::set<int>& reserved_workers) {
    return snapshot.can_afford(type) && order(type, site, snapshot, reserved_workers);
}

bool Builder::order(BWAPI::UnitType type, BWAPI::TilePosition site, Snapshot& snapshot,
                    const std::set<int>& reserved_workers) {
    BWAPI::Unit* worker = choose_worker(footprint_centre(type, site), snapshot, reserved_workers);
    // The price is spent and the order recorded only when the worker accepts the build command.
    if (!worker || !worker->build(site, type)) {
        return false;
    }
    snapshot.spend(type);
    orders_.push_back({type, site, worker, game_.getFrameCount()});
    return true;
}

// Returns the eligible worker nearest to site, or null when there is none. Reserved workers,
// current builders and workers carrying minerals or gas are skipped. With a strict less-than, the
// first worker in snapshot order wins a tie.
BWAPI::Unit* Builder::choose_worker(BWAPI::Position site, const Snapshot& snapshot,
                                    const std::set<int>& reserved_workers) const {
    BWAPI::Unit* best = nullptr;
    int best_distance = std::numeric_limits<int>::max();
    for (BWAPI::Unit* worker : snapshot.workers) {
        if (reserved_workers.count(worker->getID()) || is_builder(worker) || worker->isCarryingMinerals() ||
            worker->isCarryingGas()) {
            continue;
        }
        int distance = worker->getDistance(site);
        if (distance < best_distance) {
            best = worker;
            best_distance = distance;
        }
    }
    return best;
}

std::optional<BWAPI::TilePosition> Builder::geyser_site(const BWAPI::Unit* worker,
                                                        const Snapshot& snapshot) const {
    for (BWAPI::Unit* nexus : snapshot.nexuses) {
        // Nexuses are taken in snapshot order. The geyser's own tile position is used as the
        // Assimilator site, and the first one that has not failed and is buildable wins.
        for (BWAPI::Unit* unit : game_.getAllUnits()) {
            if (unit->getType() != BWAPI::UnitTypes::Resource_Vespene_Geyser ||
                unit->getDistance(nexus->getPosition()) > 400) {
                continue;
            }
            BWAPI::TilePosition site = unit->getTilePosition();
            if (!failed_sites_.count({BWAPI::UnitTypes::Protoss_Assimilator.getID(), site}) &&
                game_.canBuildHere(worker, site, BWAPI::UnitTypes::Protoss_Assimilator)) {
                return site;
            }
        }
    }
    return std::nullopt;
}

// Keeps the mineral line and the space around other buildings open: the site lies on the far
// side of the base from its resources and leaves a free ring of one tile.
bool Builder::keeps_clear(BWAPI::UnitType type, BWAPI::TilePosition site, BWAPI::Position base) const {
    BWAPI::Position centre = footprint_centre(type, site);
    double sum_x = 0, sum_y = 0;
    int resources = 0;
    for (BWAPI::Unit* unit : game_.getAllUnits()) {
        BWAPI::UnitType kind = unit->getType();
        if (!kind.isMineralField() && kind != BWAPI::UnitTypes::Resource_Vespene_Geyser &&
            !kind.isRefinery()) {
            continue;
        }
        if (unit->getDistance(base) > 400) {
            continue;
        }
        sum_x += unit->getPosition().x();
        sum_y += unit->getPosition().y();
        ++resources;
        // The margin is three tiles plus half the building's larger side. For a 4x3 Gateway that
        // is 96 + 4*16 = 160 pixels.
        if (unit->getDistance(centre) < 3 * 32 + std::max(type.tileWidth(), type.tileHeight()) * 16) {
            return false;
        }
    }
    if (resources > 0) {
        BWAPI::Position resource_centre(static_cast<int>(sum_x / resources),
                                        static_cast<int>(sum_y / resources));
        // The site must be at least 32 pixels farther from the resources' mean position than the
        // base is. A base 200 pixels from that mean needs a site centre at least 232 pixels from
        // it.
        if (centre.getDistance(resource_centre) < base.getDistance(resource_centre) + 32) {
            return false;
        }
    }
    // Scans the footprint plus a one-tile border on every side.
    for (int y = site.y() - 1; y <= site.y() + type.tileHeight(); ++y) {
        for (int x = site.x() - 1; x <= site.x() + type.tileWidth(); ++x) {
            for (BWAPI::Unit* unit : game_.getUnitsOnTile(x, y)) {
                if (unit->getType().isBuilding()) {
                    return false;
                }
            }
        }
    }
    for (const Order& order : orders_) {
        // Footprints of open orders must be separated by at least one free tile. A 2-wide site at
        // x=10 and an order at x=13 give 10+2+1 <= 13, so they are apart, with column 12 left
        // free.
        bool apart = site.x() + type.tileWidth() + 1 <= order.site.x() ||
                     order.site.x() + order.type.tileWidth() + 1 <= site.x() ||
                     site.y() + type.tileHeight() + 1 <= order.site.y() ||
                     order.site.y() + order.type.tileHeight() + 1 <= site.y();
        if (!apart) {
            return false;
        }
    }
    return true;
}

std::optional<BWAPI::TilePosition> Builder::find_site(BWAPI::UnitType type, const BWAPI::Unit* worker,
                                                      const Snapshot& snapshot) const {
    if (type.isRefinery()) {
        return geyser_site(worker, snapshot);
    }
    // origin is the Nexus's top-left tile, so the rings are centred on that tile rather than on
    // the Nexus's centre.
    BWAPI::Unit* nexus = snapshot.nexuses.front();
    BWAPI::Position base = nexus->getPosition();
    BWAPI::TilePosition origin = nexus->getTilePosition();
    // Square rings around the base, nearest first.
    for (int radius = 1; radius <= search_radius_tiles; ++radius) {
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                // Keeps only the ring's border tiles: 8 for radius 1 and 8r for radius r. That
                // gives at most 2400 tiles over 24 rings, walked row by row within each ring.
                if (std::abs(dx) != radius && std::abs(dy) != radius) {
                    continue;
                }
                BWAPI::TilePosition site(origin.x() + dx, origin.y() + dy);
                if (failed_sites_.count({type.getID(), site})) {
                    continue;
                }
                if (game_.canBuildHere(worker, site, type) && keeps_clear(type, site, base)) {
                    return site;
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace opponent::detail
