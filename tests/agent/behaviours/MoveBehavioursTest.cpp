/*
 * Runs MoveToBehaviour and AttackMoveToBehaviour through the same cases, chosen by Kind, and
 * checks when each ends and with what status. make builds either behaviour for a group and a
 * target, and play runs frames until id 1 has a status. A group counts as arrived once its units
 * are within 320 pixels of the target; failures come from a bad target, a dead group or water with
 * no ground path across. Orders are counted in the command log and target lines in the draw calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "behaviours/AttackMoveToBehaviour.h"
#include "behaviours/MoveToBehaviour.h"
#include "support/BehaviourGame.h"

using BWAPI::Position;
using BWAPI::UnitTypes::Protoss_Zealot;
using testsupport::BehaviourGame;
using testsupport::tile_centre;
using vorn::IBehaviour;
using vorn::MyUnitGroup;

namespace {

enum class Kind { Move, AttackMove };

std::string kind_name(Kind kind) {
    return kind == Kind::Move ? "move" : "attack-move";
}

// The new behaviour goes to the caller, who hands it to the root.
IBehaviour* make(Kind kind, const MyUnitGroup& units, Position target) {
    if (kind == Kind::Move) {
        return new vorn::MoveToBehaviour(units, target);
    }
    return new vorn::AttackMoveToBehaviour(units, target);
}

// Plays the behaviour under the root until it ends; its status, or "" when it still runs.
std::string play(BehaviourGame& game, int limit) {
    // Stops as soon as a status appears or after limit frames, returning "" when none did.
    game.play_until([&] { return !game.status_of(1).empty(); }, limit);
    return game.status_of(1);
}

} // namespace

TEST(MoveBehaviours, BothArriveWithinTheirDistanceStartedOrNot) {
    for (Kind kind : {Kind::Move, Kind::AttackMove}) {
        for (bool started : {true, false}) {
            // "first child of a sequence" means the behaviour is put straight into the root's
            // children, so its on_start is never called.
            SCOPED_TRACE(kind_name(kind) + (started ? ", started" : ", first child of a sequence"));
            BehaviourGame game(40, 40);
            BWAPI::Unit* near = game.unit(game.me(), Protoss_Zealot, 2, 2);
            BWAPI::Unit* far = game.unit(game.me(), Protoss_Zealot, 2, 8);
            MyUnitGroup group(near);
            group.add(far);
            const Position target = tile_centre(34, 30);
            IBehaviour* behaviour = make(kind, group, target);
            if (started) {
                game.start(behaviour, 1);
            } else {
                // Set by hand, since start is what sets the id otherwise.
                behaviour->id = 1;
                game.root.children.emplace_back(behaviour);
            }

            ASSERT_EQ(play(game, 2000), "Success");
            EXPECT_GT(game.game().getFrameCount(), 100) << "it took the walk";
            // Arrival is counted within 320 pixels, so the farther zealot may stop more than 100
            // pixels short.
            EXPECT_LE(near->getDistance(target), 320);
            EXPECT_LE(far->getDistance(target), 320);
            EXPECT_GT(far->getDistance(target), 100) << "no need to stand on the spot";
            if (kind == Kind::AttackMove) {
                EXPECT_TRUE(game.logged("Attackmove finished for size: 2"));
                // The start message is logged only when on_start ran.
                EXPECT_EQ(game.logged("Starting attackmove behaviour"), started);
            }
        }
    }
}

TEST(MoveBehaviours, AUnitThatHasArrivedGetsOneOrderWhileTheOthersWalkOn) {
    for (Kind kind : {Kind::Move, Kind::AttackMove}) {
        SCOPED_TRACE(kind_name(kind));
        BehaviourGame game(40, 40);
        // Already about three tiles from the target, well inside 320 pixels, so it is ordered once
        // and then left alone.
        BWAPI::Unit* near = game.unit(game.me(), Protoss_Zealot, 30, 30);
        BWAPI::Unit* far = game.unit(game.me(), Protoss_Zealot, 2, 2);
        MyUnitGroup group(near);
        group.add(far);
        game.start(make(kind, group, tile_centre(33, 33)), 1);

        ASSERT_EQ(play(game, 2000), "Success");
        const auto& commands = game.game().command_log();
        EXPECT_EQ(std::count_if(commands.begin(), commands.end(),
                                [&](const sim::Command& c) { return c.unit == near->getID(); }),
                  1);
    }
}

TEST(MoveBehaviours, BadTargetsAndGroupsFail) {
    // Water splits the map: no ground path from the left bank to the right one.
    const std::vector<std::string> rows(12, std::string("..........~~..........."));
    struct Case {
        std::string what;
        Position target;
        bool kill_group;
        bool null_unit;
        int frames_at_most;
    };
    // frames_at_most bounds how soon each case must fail: a bad target or a dead group within one
    // frame, the unreachable bank within 400.
    const std::vector<Case> cases{
        {"invalid target", BWAPI::Positions::Unknown, false, false, 1},
        {"every unit dead", tile_centre(5, 5), true, false, 1},
        {"no ground path", tile_centre(21, 5), false, false, 400},
    };
    for (Kind kind : {Kind::Move, Kind::AttackMove}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(kind_name(kind) + ", " + c.what);
            BehaviourGame game(testsupport::drawn_map(rows));
            BWAPI::Unit* zealot = game.unit(game.me(), Protoss_Zealot, 1, 5);
            MyUnitGroup group(zealot);
            // Every group also holds a null entry, which must not upset the checks.
            group.units.push_back(nullptr);
            if (c.kill_group) {
                game.game().kill(zealot);
            }
            game.start(make(kind, group, c.target), 1);

            int frames = 0;
            // At most 1000 frames, so a case that never fails shows up as a status still empty.
            while (game.status_of(1).empty() && frames < 1000) {
                game.frame();
                ++frames;
            }
            EXPECT_EQ(game.status_of(1), "Failure");
            EXPECT_LE(frames, c.frames_at_most);
        }
    }
}

TEST(MoveBehaviours, AStrandedUnitGivesUpOnlyOnceItHasStoppedShort) {
    const std::vector<std::string> rows(12, std::string("..........~~..........."));
    BehaviourGame game(testsupport::drawn_map(rows));
    BWAPI::Unit* zealot = game.unit(game.me(), Protoss_Zealot, 1, 5);
    const Position target = tile_centre(21, 5);
    game.start(new vorn::MoveToBehaviour(MyUnitGroup(zealot), target), 1);

    game.play_until([&] { return !game.status_of(1).empty(); }, 1000);
    EXPECT_EQ(game.status_of(1), "Failure");
    // Tile 8 starts at pixel 256, near the water's edge: the zealot walked as far as it could
    // before giving up.
    EXPECT_GE(zealot->getPosition().x(), 8 * 32) << "it walked to the water first";
    EXPECT_TRUE(game.logged("WARNING: unit " + std::to_string(zealot->getID()) + " has no ground path to (" +
                            std::to_string(target.x()) + ", " + std::to_string(target.y()) + ")"));
}

TEST(MoveBehaviours, DrawLinesToTheTargetOnlyWhileAUnitIsSelected) {
    for (Kind kind : {Kind::Move, Kind::AttackMove}) {
        SCOPED_TRACE(kind_name(kind));
        BehaviourGame game(40, 40);
        BWAPI::Unit* a = game.unit(game.me(), Protoss_Zealot, 2, 2);
        BWAPI::Unit* b = game.unit(game.me(), Protoss_Zealot, 2, 6);
        MyUnitGroup group(a);
        group.add(b);
        const Position target = tile_centre(30, 30);
        game.start(make(kind, group, target), 1);

        game.frame();
        EXPECT_TRUE(game.game().draw_calls().empty());

        // Selecting one of the two units is enough for a line from each unit to the target.
        game.game().select({b});
        game.frame();
        std::vector<sim::DrawCall> lines = game.game().draw_calls();
        ASSERT_EQ(lines.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            const Position from = group.units[i]->getPosition();
            EXPECT_EQ(lines[i].kind, sim::DrawCall::LineMap);
            EXPECT_EQ(std::vector<int>({lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2}),
                      std::vector<int>({from.x(), from.y(), target.x(), target.y()}));
            EXPECT_EQ(lines[i].color, BWAPI::Colors::Green);
        }
    }
}
