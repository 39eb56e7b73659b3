// The message side of the behaviour factory: which spawn a request asks for and the values
// it carries, read key by key in the order of its kind.
#include <string>
#include <vector>

#include <BWAPI/Game.h>

#include "pluginlib/Log.h"
#include "reactive/Reactive.h"

namespace vorn {

namespace {
MyUnitGroup group(const Message& message, const char* key) {
    return message.get_as<MyUnitGroup>(key);
}
BWAPI::Position position(const Message& message, const char* key) {
    return message.get_as<BWAPI::Position>(key);
}
int behaviour_id(const Message& message) {
    return message.get_as<int>("behaviourId");
}
} // namespace

void Reactive::handle_spawn(const Message& message) {
    const std::string kind = message.get_string("behaviour");
    if (kind == "train") {
        const int id = behaviour_id(message);
        const MyUnitGroup producer = group(message, "producer");
        const BWAPI::UnitType type = message.get_as<BWAPI::UnitType>("unit");
        run_spawn(id, [&] { spawn_train(type, producer, id); });
    } else if (kind == "harvest") {
        const int id = behaviour_id(message);
        const MyUnitGroup minerals = group(message, "minerals");
        const MyUnitGroup harvesters = group(message, "harvesters");
        run_spawn(id, [&] { spawn_harvest(harvesters, minerals, id); });
    } else if (kind == "build") {
        const MyUnitGroup worker = group(message, "worker");
        const BWAPI::Position location = position(message, "location");
        const int id = behaviour_id(message);
        const BWAPI::UnitType type = message.get_as<BWAPI::UnitType>("type");
        run_spawn(id, [&] { spawn_build(type, worker, id, location); });
    } else if (kind == "attackBase") {
        BWAPI::Broodwar->printf("SPAWN attack behviour");
        const MyUnitGroup units = group(message, "unit");
        const BWAPI::Position target = position(message, "position");
        log_info("%s start", "Attack");
        const int id = behaviour_id(message);
        // The tree reports no end for an attack (its top level has the id -1), so neither
        // does a refused one.
        run_spawn(-1, [&] { spawn_attack(units, id, target); });
        log_info("%s end", "Attack");
    } else if (kind == "scoutBaseLocation") {
        const MyUnitGroup units = group(message, "unit");
        const std::vector<BWAPI::Position> locations =
            message.get_as<std::vector<BWAPI::Position>>("position");
        const int id = behaviour_id(message);
        run_spawn(id, [&] { spawn_scout(units, id, locations); });
    } else if (kind == "expand") {
        const int id = behaviour_id(message);
        const BWAPI::TilePosition location = message.get_as<BWAPI::TilePosition>("location");
        const MyUnitGroup worker = group(message, "worker");
        run_spawn(id, [&] { spawn_expand(worker, id, location); });
    } else if (kind == "moveto") {
        const BWAPI::Position target = position(message, "position");
        const int id = behaviour_id(message);
        const MyUnitGroup units = group(message, "unit");
        run_spawn(id, [&] { spawn_move_to(units, id, target); });
    } else if (kind == "archon") {
        const int id = behaviour_id(message);
        const MyUnitGroup units = group(message, "unit");
        run_spawn(id, [&] { spawn_archon(units, id); });
    }
    // Any other kind is ignored without a word.
}

} // namespace vorn
