#pragma once
// A replay of three players (Protoss, Terran, Zerg) on open ground, watched by a RecorderPair from
// its start; the test gives the replay's recorded orders as commands and steps it frame by frame.
#include <cstddef>

#include <gtest/gtest.h>

#include "RecorderPair.h"
#include "support/HostedGame.h"

namespace testsupport {

class ThreeRaceReplay : public ::testing::Test {
protected:
    ThreeRaceReplay() : hosted_(three_players()) { session_.start(); }

    static ReplayOptions three_players() {
        ReplayOptions options;
        options.players = 3;
        options.replay_frame_count = 5000;
        return options;
    }

    sim::SimGame& game() { return hosted_.game(); }
    BWAPI::Player* player(int id) { return hosted_.player(id); }
    void step(int n) {
        for (int i = 0; i < n; ++i) {
            session_.step();
        }
    }
    // An order given by the replay's recorded player; whether the host accepted it.
    bool order(BWAPI::Unit* unit, sim::CommandKind kind, int type, int target_unit = -1,
               BWAPI::TilePosition at = {}) {
        sim::Command command;
        command.frame = game().getFrameCount();
        command.player = unit->getPlayer()->getID();
        command.unit = unit->getID();
        command.kind = kind;
        command.type = type;
        command.target_unit = target_unit;
        command.x = at.x();
        command.y = at.y();
        const std::size_t accepted_before = game().command_log().size();
        game().schedule_commands({command});
        return game().command_log().size() > accepted_before;
    }

    HostedGame hosted_;
    RecorderPair module_;
    sim::Session session_{hosted_.game(), &module_};
};

} // namespace testsupport
