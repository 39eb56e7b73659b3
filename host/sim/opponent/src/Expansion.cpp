#include "Expansion.h"

#include <algorithm>

#include <rules/Footprint.h>

namespace opponent::detail {

namespace {

// A base is worth taking while its fields hold this much.
constexpr int rich_base = 3000;
// How often the nearest free base is taken rather than the second nearest.
constexpr int nearest_percent = 70;
// Fields this close to a Nexus (pixels) are mined from it.
constexpr int mining_reach = 400;
// A base with a Nexus of ours or any enemy building this close to its site is taken.
constexpr int taken_reach = 12 * 32;
// A base whose Nexus could not be placed is tried again after this long.
constexpr int retry_frames = 1200;

} // namespace

Expansion::Expansion(sim::SimGame& game, BWAPI::Player& player, int low_minerals, Random& random)
    : game_(game), player_(player), low_minerals_(low_minerals), random_(random),
      bases_(find_bases(game.map())) {
    BWAPI::Position home = rules::depot_centre(player.getStartLocation());
    std::stable_sort(bases_.begin(), bases_.end(), [&home](const Base& a, const Base& b) {
        return home.getDistance(a.centre) < home.getDistance(b.centre);
    });
}

long long Expansion::minerals_near(const std::vector<BWAPI::Position>& depots) const {
    // Summed wide: a map's fields may hold up to 65535 each.
    long long minerals = 0;
    for (BWAPI::Unit* field : game_.getStaticMinerals()) {
        if (field->getHitPoints() < 1) {
            continue;
        }
        for (const BWAPI::Position& depot : depots) {
            if (field->getDistance(depot) <= mining_reach) {
                minerals += field->getResources();
                break;
            }
        }
    }
    return minerals;
}

long long Expansion::minerals_in_reach(const Snapshot& snapshot) const {
    std::vector<BWAPI::Position> depots;
    for (BWAPI::Unit* nexus : snapshot.nexuses) {
        depots.push_back(nexus->getPosition());
    }
    return minerals_near(depots);
}

bool Expansion::wants_a_base(const Snapshot& snapshot, const Builder& builder) const {
    BWAPI::UnitType nexus = BWAPI::UnitTypes::Protoss_Nexus;
    bool one_on_the_way =
        snapshot.count_of(nexus) > snapshot.completed_of(nexus) || builder.pending(nexus) > 0;
    return !one_on_the_way && !snapshot.workers.empty() && minerals_in_reach(snapshot) < low_minerals_;
}

bool Expansion::is_free(std::size_t base, const std::vector<EnemyBuilding>& enemy) const {
    auto retry = retry_at_.find(base);
    if (retry != retry_at_.end() && game_.getFrameCount() < retry->second) {
        return false;
    }
    const Base& site = bases_[base];
    for (BWAPI::Unit* unit : player_.getUnits()) {
        if (unit->getType().isResourceDepot() && unit->getDistance(site.centre) < taken_reach) {
            return false;
        }
    }
    for (const EnemyBuilding& building : enemy) {
        if (building.position.getDistance(site.centre) < taken_reach) {
            return false;
        }
    }
    return minerals_near({site.centre}) >= rich_base &&
           game_.canBuildHere(nullptr, site.depot, BWAPI::UnitTypes::Protoss_Nexus);
}

void Expansion::update(Snapshot& snapshot, Builder& builder, const std::vector<EnemyBuilding>& enemy,
                       const std::set<int>& reserved_workers) {
    if (!wants_a_base(snapshot, builder)) {
        return;
    }
    std::vector<std::size_t> free;
    for (std::size_t base = 0; base < bases_.size() && free.size() < 2; ++base) {
        if (is_free(base, enemy)) {
            free.push_back(base);
        }
    }
    if (free.empty()) {
        return;
    }
    BWAPI::UnitType nexus = BWAPI::UnitTypes::Protoss_Nexus;
    if (!snapshot.can_afford(nexus)) { // save for it before anything else is bought
        snapshot.minerals -= nexus.mineralPrice();
        return;
    }
    std::size_t base = free.size() == 1 || random_.chance(nearest_percent) ? free[0] : free[1];
    // Tried again only after a while, whether the worker is refused now or finds the site
    // blocked when it gets there; meanwhile the next base is tried.
    retry_at_[base] = game_.getFrameCount() + retry_frames;
    builder.start_at(nexus, bases_[base].depot, snapshot, reserved_workers);
}

} // namespace opponent::detail
