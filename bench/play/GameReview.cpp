/*
 * Replays a finished game's commands in a fresh simulation and derives the figures the benchmark
 * reports. review_game steps the simulation and asks AttackWatch, built from the map's start
 * locations, whether each of the agent's commands is an attack. At chosen frames it has sample_of
 * read both sides' army, workers and supply through forces_of. Counts stay in the host's half
 * units until a Sample halves them.
 */
#include "GameReview.h"

#include <algorithm>

#include <BWAPI/Player.h>
#include <BWAPI/Unit.h>

namespace playbench {

namespace {

// Slot numbers: the agent plays in slot 0 and the built-in player in slot 1.
constexpr int agent = 0;
constexpr int enemy = 1;
// Supply counts are looked at this often; peaks and blocked frames are exact to this many frames.
constexpr int look_interval = 8;
// 400 half units is 200 supply; at that cap, having no free room is not counted as blocked.
constexpr int supply_cap = 400; // half units, as the host counts supply

struct Forces {
    int army = 0;    // half units
    int workers = 0; // units
};

// Only completed units with hit points left count; workers add one each and other non-building
// units add their supply, so buildings add nothing.
Forces forces_of(const sim::SimGame& game, const BWAPI::Player* player) {
    Forces forces;
    for (const BWAPI::Unit* unit : game.getAllUnits()) {
        if (unit->getPlayer() != player || !unit->isCompleted() || unit->getHitPoints() < 1) {
            continue;
        }
        const BWAPI::UnitType type = unit->getType();
        if (type.isWorker()) {
            ++forces.workers;
        } else if (!type.isBuilding()) {
            forces.army += type.supplyRequired();
        }
    }
    return forces;
}

Sample sample_of(const sim::SimGame& game) {
    const BWAPI::Player* own = game.player(agent);
    const BWAPI::Player* other = game.player(enemy);
    const Forces mine = forces_of(game, own);
    const Forces theirs = forces_of(game, other);
    Sample sample;
    sample.frame = game.getFrameCount();
    // Halving rounds down: 7 half units give 3.
    sample.army = mine.army / 2;
    sample.workers = mine.workers;
    sample.supply_used = own->supplyUsed() / 2;
    sample.supply_total = own->supplyTotal() / 2;
    sample.minerals = own->minerals();
    sample.gas = own->gas();
    sample.enemy_army = theirs.army / 2;
    sample.enemy_workers = theirs.workers;
    sample.enemy_supply_used = other->supplyUsed() / 2;
    sample.enemy_supply_total = other->supplyTotal() / 2;
    return sample;
}

BWAPI::Position start_centre(const sim::SimGame& game, int player) {
    // Start tile to pixels, plus 64,48: the middle of a 128 by 96 pixel area.
    return BWAPI::Position(game.player(player)->getStartLocation()) + BWAPI::Position(64, 48);
}

// An attack-move of an agent's combat unit to a place nearer another start location than the
// agent's own: the rally to the home chokepoint never is, an attack always.
class AttackWatch {
public:
    // Centres equal to the agent's own are left out of others_, so only the other starts remain.
    AttackWatch(const sim::SimGame& game, const sim::Map& map) : home_(start_centre(game, agent)) {
        for (const BWAPI::TilePosition& start : map.start_locations) {
            const BWAPI::Position centre = BWAPI::Position(start) + BWAPI::Position(64, 48);
            if (centre != home_) {
                others_.push_back(centre);
            }
        }
    }

    bool is_attack(const sim::SimGame& game, const sim::Command& command) const {
        if (command.player != agent || command.kind != sim::CommandKind::AttackMove) {
            return false;
        }
        const BWAPI::Unit* unit = game.getUnit(command.unit);
        if (!unit || unit->getType().isWorker()) {
            return false;
        }
        const BWAPI::Position to(command.x, command.y);
        // Counts when the target is nearer some other start than home: a target 300 pixels from an
        // enemy start and 900 from home does.
        return std::any_of(others_.begin(), others_.end(), [&](const BWAPI::Position& other) {
            return to.getDistance(other) < to.getDistance(home_);
        });
    }

private:
    BWAPI::Position home_;
    std::vector<BWAPI::Position> others_;
};

} // namespace

void review_game(const runner::Replay& replay, const sim::Map& map, int timeline_interval,
                 GameRecord& record) {
    std::vector<sim::PlayerSpec> specs;
    for (const runner::ReplayPlayer& player : replay.players) {
        specs.push_back({player.name, player.race});
    }
    sim::GameOptions options;
    options.seed = replay.seed;
    options.frame_limit = replay.frame_limit;
    options.replay = true;
    options.self_index = -1;
    options.replay_frame_count = replay.end_frame;
    sim::SimGame game(map, specs, options);
    game.set_acting_player(nullptr);
    game.schedule_commands(replay.commands);

    record.commands = std::count_if(replay.commands.begin(), replay.commands.end(),
                                    [](const sim::Command& command) { return command.player == agent; });
    const AttackWatch watch(game, map);
    // One pass over replay.commands, which relies on them being sorted by frame.
    std::size_t next_command = 0;
    while (!game.is_over() && game.getFrameCount() < replay.end_frame) {
        game.step();
        const int frame = game.getFrameCount();
        // The commands of a frame are applied at the end of the step that reaches it, so their
        // units exist now.
        for (; next_command < replay.commands.size() && replay.commands[next_command].frame <= frame;
             ++next_command) {
            // Only the first attack is kept; later commands are still walked past.
            if (record.first_attack < 0 && watch.is_attack(game, replay.commands[next_command])) {
                record.first_attack = replay.commands[next_command].frame;
            }
        }
        const bool look = frame % look_interval == 0;
        const bool timeline = timeline_interval > 0 && frame % timeline_interval == 0;
        if (!look && !timeline) {
            continue;
        }
        // Peaks update on look and timeline frames alike, so a timeline interval that is not a
        // multiple of 8 adds sample points.
        const Sample sample = sample_of(game);
        record.peak_army = std::max(record.peak_army, sample.army);
        record.enemy_peak_army = std::max(record.enemy_peak_army, sample.enemy_army);
        const BWAPI::Player* own = game.player(agent);
        // Blocked means fewer than 4 half units, 2 supply, free: 36 total and 34 used is blocked,
        // 36 and 32 is not; each blocked look counts 8 frames.
        if (look && own->supplyTotal() < supply_cap && own->supplyTotal() - own->supplyUsed() < 4) {
            record.blocked_frames += look_interval;
        }
        if (timeline) {
            record.timeline.push_back(sample);
        }
    }
}

} // namespace playbench
