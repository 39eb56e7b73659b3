// The recorder leaves out the questions whose answers the host's own reports settle: whether a
// unit seen complete is being constructed (until it morphs), and the queue and research of a
// building whose type trains and researches nothing. The trace must stay byte for byte what a
// recorder asking everything every frame writes: on a scripted game of constructions, paused
// constructions, morphs of units and buildings and an archon warp by three races, and on a whole
// game of two computer players.
#include "trace/TraceRecorder.h"

#include <gtest/gtest.h>

#include <opponent/ComputerPlayer.h>

#include "RecorderPair.h"
#include "ThreeRaceReplay.h"
#include "files/TraceText.h"
#include "support/Maps.h"

namespace {

using namespace BWAPI;
using testsupport::RecorderPair;
using vorn::BuildingTrace;
using vorn::Trace;

bool has_unit_sample_under_construction(const Trace& trace) {
    for (const auto& unit : trace.units) {
        for (const auto& sample : unit.frames) {
            if (sample.constructed == 0) {
                return true;
            }
        }
    }
    return false;
}

// How many building traces went from constructing to another state.
int finished_constructions(const Trace& trace) {
    int finished = 0;
    for (const auto& building : trace.buildings) {
        for (std::size_t i = 1; i < building.frames.size(); ++i) {
            finished += building.frames[i - 1].state == BuildingTrace::Constructing &&
                        building.frames[i].state != BuildingTrace::Constructing;
        }
    }
    return finished;
}

class LeanSampling : public testsupport::ThreeRaceReplay {
protected:
    Unit* start_unit(Player* owner, UnitType type) {
        for (Unit* unit : owner->getUnits()) {
            if (unit->getType() == type) {
                return unit;
            }
        }
        return nullptr;
    }
};

TEST_F(LeanSampling, ScriptedGameOfThreeRacesGivesTheSameTraceBytesAsAskingEverything) {
    Player* ann = player(0); // Protoss
    Player* bo = player(1);  // Terran
    Player* cy = player(2);  // Zerg
    for (Player* p : {ann, bo, cy}) {
        game().set_resources(p, 20000, 20000);
    }
    game().spawn_building(ann, UnitTypes::Protoss_Pylon, TilePosition(10, 12));
    Unit* gateway = game().spawn_building(ann, UnitTypes::Protoss_Gateway, TilePosition(12, 14));
    Unit* forge = game().spawn_building(ann, UnitTypes::Protoss_Forge, TilePosition(16, 12));
    game().spawn_building(ann, UnitTypes::Protoss_Photon_Cannon, TilePosition(10, 16));
    game().spawn_building(ann, UnitTypes::Protoss_Templar_Archives, TilePosition(16, 16));
    Unit* templar = game().spawn(ann, UnitTypes::Protoss_High_Templar, Position(300, 700));
    Unit* partner = game().spawn(ann, UnitTypes::Protoss_High_Templar, Position(330, 700));
    Unit* barracks_site = game().spawn_building(bo, UnitTypes::Terran_Barracks, TilePosition(30, 30), false);
    Unit* scv = start_unit(bo, UnitTypes::Terran_SCV);
    Unit* drone = start_unit(cy, UnitTypes::Zerg_Drone);
    Unit* hatchery = start_unit(cy, UnitTypes::Zerg_Hatchery);
    Unit* larva = game().spawn(cy, UnitTypes::Zerg_Larva, Position(1250, 1450));
    Unit* hydralisk = game().spawn(cy, UnitTypes::Zerg_Hydralisk, Position(1300, 1500));
    ASSERT_NE(scv, nullptr);
    ASSERT_NE(drone, nullptr);
    ASSERT_NE(hatchery, nullptr);
    step(5);

    Unit* probe = start_unit(ann, UnitTypes::Protoss_Probe);
    ASSERT_NE(probe, nullptr);
    ASSERT_TRUE(
        order(probe, sim::CommandKind::Build, UnitTypes::Protoss_Pylon.getID(), -1, TilePosition(8, 8)));
    ASSERT_TRUE(order(gateway, sim::CommandKind::Train, UnitTypes::Protoss_Zealot.getID()));
    ASSERT_TRUE(order(forge, sim::CommandKind::Upgrade, UpgradeTypes::Protoss_Ground_Weapons.getID()));
    ASSERT_TRUE(order(templar, sim::CommandKind::UseTech, TechTypes::Archon_Warp.getID(), partner->getID()));
    ASSERT_TRUE(order(scv, sim::CommandKind::Build, UnitTypes::Terran_Supply_Depot.getID(), -1,
                      TilePosition(34, 26)));
    ASSERT_TRUE(order(drone, sim::CommandKind::Build, UnitTypes::Zerg_Spawning_Pool.getID(), -1,
                      TilePosition(44, 36)));
    game().morph(larva, UnitTypes::Zerg_Egg);
    step(200);
    game().morph(hatchery, UnitTypes::Zerg_Lair);
    game().kill(scv); // its depot stays unfinished, no longer being constructed
    game().morph(larva, UnitTypes::Zerg_Zergling);
    game().morph(hydralisk, UnitTypes::Zerg_Lurker);
    step(300);
    ASSERT_TRUE(order(hatchery, sim::CommandKind::Upgrade, UpgradeTypes::Pneumatized_Carapace.getID()));
    game().morph(hatchery, UnitTypes::Zerg_Hive);
    game().kill(barracks_site);
    step(1500);
    game().force_victory(ann);
    session_.finish();

    const Trace& reference = module_.every.trace;
    // The script did what the comparison is about.
    EXPECT_TRUE(has_unit_sample_under_construction(reference));
    EXPECT_GE(finished_constructions(reference), 2);
    EXPECT_EQ(vorn::format_trace(module_.lean.trace), vorn::format_trace(reference));
}

// The game the recorder's benchmark replays: two attacking computer players to the end.
TEST(LeanSamplingWholeGame, TwoComputerPlayersGiveTheSameTraceBytesAsAskingEverything) {
    sim::GameOptions options;
    options.seed = 7;
    options.frame_limit = 30000;
    options.self_index = -1;
    sim::SimGame game(testsupport::project_map(testsupport::small_map),
                      {{"Ann", Races::Protoss}, {"Bo", Races::Protoss}}, options);
    Broodwar = &game;
    opponent::ComputerPlayer ann(game, game.player(0), opponent::Style::Attacking);
    opponent::ComputerPlayer bo(game, game.player(1), opponent::Style::Attacking);
    RecorderPair recorders;
    sim::Session session(game, &recorders);
    session.set_frame_hook([&](sim::SimGame&) {
        ann.play_frame();
        bo.play_frame();
    });
    session.run();
    Broodwar = nullptr;

    const Trace& reference = recorders.every.trace;
    EXPECT_GT(reference.buildings.size(), 10u);
    EXPECT_EQ(vorn::format_trace(recorders.lean.trace), vorn::format_trace(reference));
}

} // namespace
