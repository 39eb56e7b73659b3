// The message side of the behaviour factory: which spawn a request asks for, run so that a
// refusal is reported.
#include <functional>
#include <string>

#include <BWAPI/Game.h>

#include "messages/SpawnBehaviourMessage.h"
#include "pluginlib/Log.h"
#include "reactive/Reactive.h"

namespace vorn {

namespace {
using Spawn = SpawnBehaviourMessage;
}

void Reactive::handle_spawn(const Message& message) {
    const Spawn spawn = Spawn::from_message(message);
    const int id = spawn.behaviour_id;
    std::function<void()> build;
    if (const auto* train = std::get_if<Spawn::Train>(&spawn.request)) {
        build = [this, id, train] { spawn_train(train->type, train->producer, id); };
    } else if (const auto* harvest = std::get_if<Spawn::Harvest>(&spawn.request)) {
        build = [this, id, harvest] { spawn_harvest(harvest->harvesters, harvest->minerals, id); };
    } else if (const auto* site = std::get_if<Spawn::Build>(&spawn.request)) {
        build = [this, id, site] { spawn_build(site->type, site->worker, id, site->location); };
    } else if (const auto* attack = std::get_if<Spawn::AttackBase>(&spawn.request)) {
        BWAPI::Broodwar->printf("SPAWN attack behviour");
        build = [this, id, attack] { spawn_attack(attack->units, id, attack->position); };
    } else if (const auto* scout = std::get_if<Spawn::ScoutBaseLocation>(&spawn.request)) {
        build = [this, id, scout] { spawn_scout(scout->units, id, scout->positions); };
    } else if (const auto* expand = std::get_if<Spawn::Expand>(&spawn.request)) {
        build = [this, id, expand] { spawn_expand(expand->worker, id, expand->location); };
    } else if (const auto* move = std::get_if<Spawn::MoveTo>(&spawn.request)) {
        build = [this, id, move] { spawn_move_to(move->units, id, move->position); };
    } else if (const auto* archon = std::get_if<Spawn::Archon>(&spawn.request)) {
        build = [this, id, archon] { spawn_archon(archon->units, id); };
    } else {
        // A request nobody could carry out: the sender must hear of it, or it waits unawares.
        const std::string kind = spawn.kind();
        log_info("WARNING: Reactive: unknown behaviour kind '%s' ignored", kind.c_str());
        return;
    }
    // Every kind, the attack too, is attached under its request's id, so a refusal is reported
    // under that id as well. Each spawn holds a pointer to its kind inside `spawn`, which
    // outlives the call.
    run_spawn(id, build);
}

} // namespace vorn
