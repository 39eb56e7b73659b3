// The message side of the behaviour factory: which spawn a request asks for, run so that a
// refusal is reported.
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
    if (const auto* train = std::get_if<Spawn::Train>(&spawn.request)) {
        run_spawn(id, [&] { spawn_train(train->type, train->producer, id); });
    } else if (const auto* harvest = std::get_if<Spawn::Harvest>(&spawn.request)) {
        run_spawn(id, [&] { spawn_harvest(harvest->harvesters, harvest->minerals, id); });
    } else if (const auto* build = std::get_if<Spawn::Build>(&spawn.request)) {
        run_spawn(id, [&] { spawn_build(build->type, build->worker, id, build->location); });
    } else if (const auto* attack = std::get_if<Spawn::AttackBase>(&spawn.request)) {
        BWAPI::Broodwar->printf("SPAWN attack behviour");
        log_info("%s start", "Attack");
        // The tree reports no end for an attack (its top level has the id -1), so neither
        // does a refused one.
        run_spawn(-1, [&] { spawn_attack(attack->units, id, attack->position); });
        log_info("%s end", "Attack");
    } else if (const auto* scout = std::get_if<Spawn::ScoutBaseLocation>(&spawn.request)) {
        run_spawn(id, [&] { spawn_scout(scout->units, id, scout->positions); });
    } else if (const auto* expand = std::get_if<Spawn::Expand>(&spawn.request)) {
        run_spawn(id, [&] { spawn_expand(expand->worker, id, expand->location); });
    } else if (const auto* move = std::get_if<Spawn::MoveTo>(&spawn.request)) {
        run_spawn(id, [&] { spawn_move_to(move->units, id, move->position); });
    } else if (const auto* archon = std::get_if<Spawn::Archon>(&spawn.request)) {
        run_spawn(id, [&] { spawn_archon(archon->units, id); });
    } else {
        // A request nobody could carry out: the sender must hear of it, or it waits unawares.
        const std::string kind = spawn.kind();
        log_info("WARNING: Reactive: unknown behaviour kind '%s' ignored", kind.c_str());
    }
}

} // namespace vorn
