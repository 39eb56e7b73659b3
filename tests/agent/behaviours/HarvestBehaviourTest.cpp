/*
 * Tests HarvestBehaviour on a 40 by 40 map with one Nexus and two mineral fields to its left. The
 * fixture spawns probes on demand and reads the simulated game's command log to see which gather
 * orders went out in a given frame. Workers are dealt to fields round robin, and the orders are
 * repeated every frame for the first 42 frames only; workers handed over later join the same
 * rotation at once. Further tests cover an empty field list, evacuation to a refuge and resuming.
 */
#include <gtest/gtest.h>

#include <vector>

#include "behaviours/HarvestBehaviour.h"
#include "support/BehaviourGame.h"

using BWAPI::Unit;
using testsupport::BehaviourGame;
using vorn::HarvestBehaviour;
using vorn::MyUnitGroup;
namespace Types = BWAPI::UnitTypes;

namespace {

class Harvest : public ::testing::Test {
protected:
    Harvest() : game(40, 40) {
        game.building(game.me(), Types::Protoss_Nexus, 10, 10);
        fields.add(game.building(game.neutral_player(), Types::Resource_Mineral_Field, 4, 9));
        fields.add(game.building(game.neutral_player(), Types::Resource_Mineral_Field, 4, 12));
    }

    // Probes stand side by side on row 14 from column 9, so each call adds new units on free
    // tiles.
    MyUnitGroup probes(int count) {
        MyUnitGroup group;
        for (int i = 0; i < count; ++i) {
            group.add(game.unit(game.me(), Types::Protoss_Probe, 9 + i, 14));
        }
        return group;
    }

    // The target ids of the gather orders given in the frame.
    std::vector<int> gathers_in_frame(int frame) {
        std::vector<int> targets;
        for (const sim::Command& command : game.game().command_log()) {
            if (command.kind == sim::CommandKind::Gather && command.frame == frame) {
                targets.push_back(command.target_unit);
            }
        }
        return targets;
    }

    BehaviourGame game;
    MyUnitGroup fields;
};

} // namespace

TEST_F(Harvest, WorkersBringMineralsAndGasHomeTripAfterTrip) {
    Unit* assimilator = game.building(game.me(), Types::Protoss_Assimilator, 16, 10);
    // Two behaviours run at once under ids 1 and 2: minerals from the fields, gas from the
    // assimilator.
    game.start(new HarvestBehaviour(probes(2), fields), 1);
    game.start(new HarvestBehaviour(probes(1), MyUnitGroup(assimilator)), 2);

    int minerals = 0, gas = 0, mineral_rises = 0, gas_rises = 0;
    // Counts frames in which the stock rose; five or more rises means several round trips rather
    // than one delivery.
    for (int frame = 0; frame < 3000; ++frame) {
        game.frame();
        mineral_rises += game.me()->minerals() > minerals;
        gas_rises += game.me()->gas() > gas;
        minerals = game.me()->minerals();
        gas = game.me()->gas();
    }
    EXPECT_GE(mineral_rises, 5);
    EXPECT_GE(gas_rises, 5);
    EXPECT_EQ(game.root.children.size(), 2u) << "harvesting never ends";
    EXPECT_TRUE(game.sent.empty());
}

TEST_F(Harvest, FieldsGoRoundRobinAndOrdersRepeatOnlyInTheFirst42Frames) {
    auto* harvest = new HarvestBehaviour(probes(3), fields);
    const int f0 = fields.at(0)->getID(), f1 = fields.at(1)->getID();
    game.start(harvest, 1);
    // Three probes over two fields, starting at next_patch 0, give f0, f1, f0, and the cursor ends
    // at 3 mod 2 = 1.
    EXPECT_EQ(gathers_in_frame(0), (std::vector<int>{f0, f1, f0}));
    EXPECT_EQ(harvest->next_patch, 1u);
    EXPECT_EQ(harvest->reissue_frames, 42);

    game.frame();
    // The next frame starts at 1 and gives f1, f0, f1, moving the cursor to (1 + 3) mod 2 = 0.
    EXPECT_EQ(gathers_in_frame(1), (std::vector<int>{f1, f0, f1}));
    EXPECT_EQ(harvest->next_patch, 0u);

    game.play_until([&] { return game.game().getFrameCount() == 42; }, 100);
    // Frames 0 to 41 repeat the orders; frame 42 gives none.
    EXPECT_EQ(gathers_in_frame(41).size(), 3u);
    EXPECT_TRUE(gathers_in_frame(42).empty());

    // Workers handed over later get their orders at once, from the same round robin.
    MyUnitGroup newcomer = probes(1);
    game.root.give_units(1, newcomer);
    // The handover alone gives the one new gather order, still in frame 42, without a frame being
    // played.
    EXPECT_EQ(gathers_in_frame(42).size(), 1u);
    EXPECT_EQ(harvest->units.size(), 4u);
}

TEST_F(Harvest, NothingToGatherFromEndsTheBehaviourWithoutAnError) {
    // An empty field list is logged at start rather than thrown, later handovers are taken without
    // error, and the next frame ends it with Success without any order given.
    auto* harvest = new HarvestBehaviour(probes(2), MyUnitGroup());
    game.start(harvest, 1);
    EXPECT_TRUE(game.logged("Some error in harvest behaviour, mineral batch is empty"));
    EXPECT_NO_THROW(game.root.give_units(1, probes(1)));
    game.frame();
    EXPECT_EQ(game.status_of(1), "Success");
    EXPECT_TRUE(game.logged("SUCCESS: Harvestbehaviour has no minerals, report finished"));
    EXPECT_TRUE(game.game().command_log().empty());
}

TEST_F(Harvest, AnEvacuatedSiteSendsItsWorkersAwayUntilItResumes) {
    const MyUnitGroup workers = probes(2);
    auto* harvest = new HarvestBehaviour(workers, fields);
    game.start(harvest, 4);
    // site() is the midpoint of the two fields' positions, with integer division.
    EXPECT_EQ(harvest->site(),
              BWAPI::Position((fields.at(0)->getPosition().x() + fields.at(1)->getPosition().x()) / 2,
                              (fields.at(0)->getPosition().y() + fields.at(1)->getPosition().y()) / 2));
    for (int i = 0; i < 60; ++i) {
        game.frame();
    }

    const BWAPI::Position refuge(1000, 1000);
    harvest->evacuate(refuge);
    EXPECT_TRUE(harvest->evacuated());
    Unit* late = game.unit(game.me(), Types::Protoss_Probe, 12, 14);
    // A worker added while evacuated is sent to the refuge as well, not to a field.
    harvest->add_units(MyUnitGroup(late));
    for (const Unit* worker : harvest->units.units) {
        EXPECT_EQ(worker->getTargetPosition(), refuge) << "every worker, the late one too";
    }
    EXPECT_TRUE(game.play_until([&] { return workers.at(0)->getDistance(refuge) < 64; }, 400));

    const int frame = game.game().getFrameCount();
    // Resuming gives every worker, the late one included, a gather order in the next frame: three
    // in all.
    harvest->resume();
    EXPECT_FALSE(harvest->evacuated());
    game.frame();
    EXPECT_EQ(gathers_in_frame(frame).size(), 3u) << "each worker back to a field";
}
