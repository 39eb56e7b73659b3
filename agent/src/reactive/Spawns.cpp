// The behaviour side of the behaviour factory: what each spawn builds. Every behaviour is held
// by a unique_ptr, in the spawn until it is attached and by its parent after, so a spawn that
// throws half way destroys what it had built.
#include <memory>
#include <utility>
#include <vector>

#include <BWAPI/Game.h>
#include <BWAPI/Player.h>

#include "behaviours/ArchonBehaviour.h"
#include "behaviours/AttackBehaviour.h"
#include "behaviours/AttackMoveToBehaviour.h"
#include "behaviours/BuildBehaviour.h"
#include "behaviours/ExpandBehaviour.h"
#include "behaviours/HarvestBehaviour.h"
#include "behaviours/MoveToBehaviour.h"
#include "behaviours/ReaverWrapper.h"
#include "behaviours/Reservation.h"
#include "behaviours/ScoutBehaviour.h"
#include "behaviours/Sequence.h"
#include "behaviours/TrainBehaviour.h"
#include "pluginlib/Log.h"
#include "reactive/Reactive.h"
#include "reactive/StagingPoint.h"
#include "world/WorldState.h"

namespace vorn {

namespace {
using Owned = std::unique_ptr<IBehaviour>;

Owned sequence_of(const MyUnitGroup& units, Owned first, Owned second) {
    return std::make_unique<Sequence>(units, children_of(std::move(first), std::move(second)));
}

Owned wrapped_for_reavers(const MyUnitGroup& units, Owned wrapped) {
    return std::make_unique<ReaverWrapper>(units, std::move(wrapped));
}

BWAPI::Position site_near_start(BWAPI::UnitType type) {
    const BWAPI::TilePosition start = BWAPI::Broodwar->self()->getStartLocation();
    return BWAPI::Position(WorldState::instance().find_build_location(type, start));
}
} // namespace

void Reactive::spawn_train(BWAPI::UnitType type, const MyUnitGroup& producer, int id) {
    // The price set aside for the request goes with the behaviour; a refused one gives it back.
    attach(std::make_unique<TrainBehaviour>(producer, type, Reservation(type)), id);
}

void Reactive::spawn_harvest(const MyUnitGroup& harvesters, const MyUnitGroup& minerals, int id) {
    attach(std::make_unique<HarvestBehaviour>(harvesters, minerals), id);
}

void Reactive::spawn_build(BWAPI::UnitType type, const MyUnitGroup& worker, int id,
                           BWAPI::Position location) {
    // The price set aside for the request goes with the build behaviour; until it does, a
    // refusal gives it back here.
    Reservation price(type);
    const bool site_searched = location == BWAPI::Positions::Unknown;
    const BWAPI::Position site = site_searched ? site_near_start(type) : location;
    Owned move;
    Owned build;
    try {
        move = std::make_unique<MoveToBehaviour>(worker, site);
        build = std::make_unique<BuildBehaviour>(type, worker, site, std::move(price));
    } catch (...) {
        // Once built, the build behaviour gives its site back itself; refused, the site
        // reserved here is free again.
        if (site_searched) {
            WorldState::instance().release_site(BWAPI::TilePosition(site), type);
        }
        throw;
    }
    attach(sequence_of(worker, std::move(move), std::move(build)), id);
}

void Reactive::spawn_attack(const MyUnitGroup& units, int id, BWAPI::Position target) {
    log_info("%s start", "Attack");
    Owned gather = std::make_unique<AttackMoveToBehaviour>(units, attack_staging_point(target));
    Owned attack = std::make_unique<AttackBehaviour>(units, target);
    attack->id = id;
    // The Reavers need their scarabs on the way too: a Reaver without one that meets an enemy
    // stands before it for good, and the squad would wait for it at the staging point.
    Owned sequence = sequence_of(units, std::move(gather), std::move(attack));
    Owned wrapper = wrapped_for_reavers(units, std::move(sequence));
    log_info("%s start", "AddChild");
    // Under the item's id: the executive learns when the attack is over, and may give it units.
    attach(std::move(wrapper), id);
    log_info("%s end", "AddChild");
    log_info("%s end", "Attack");
}

void Reactive::spawn_scout(const MyUnitGroup& units, int id, std::vector<BWAPI::Position> locations) {
    attach(std::make_unique<ScoutBehaviour>(units, std::move(locations)), id);
}

void Reactive::spawn_expand(const MyUnitGroup& worker, int id, BWAPI::TilePosition location) {
    attach(std::make_unique<ExpandBehaviour>(worker, location), id);
}

void Reactive::spawn_move_to(const MyUnitGroup& units, int id, BWAPI::Position target) {
    attach(std::make_unique<AttackMoveToBehaviour>(units, target), id);
}

void Reactive::spawn_archon(const MyUnitGroup& units, int id) {
    attach(std::make_unique<ArchonBehaviour>(units), id);
}

} // namespace vorn
