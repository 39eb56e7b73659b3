// The content of a trace for small scripted replays: the recorder is driven by the host's own
// order of callbacks through a session.
#include "trace/TraceRecorder.h"

#include <gtest/gtest.h>

#include "support/HostedGame.h"

namespace {

using namespace BWAPI;
using testsupport::HostedGame;
using vorn::BuildingTrace;
using vorn::Trace;
using vorn::TraceRecorder;
using vorn::UnitTrace;

// Forwards the callbacks to a recorder, as the recorder module does in a traced replay.
class RecordingModule : public AIModule {
public:
    // begin_game fills the game and player records, which the first test finds after one step.
    void onStart() override { recorder.begin_game(); }
    void onFrame() override { recorder.update(); }
    void onUnitCreate(Unit* unit) override { recorder.unit_created(unit); }
    void onUnitMorph(Unit* unit) override { recorder.unit_morphed(unit); }
    void onUnitDestroy(Unit* unit) override { recorder.unit_destroyed(unit); }

    // Public so that the fixture's helpers can read its trace directly.
    TraceRecorder recorder;
};

// Hosts a default replay and a session that forwards the host's callbacks to RecordingModule. Each
// test spawns, orders and steps, then inspects the trace between steps.
class TraceRecorderTest : public ::testing::Test {
protected:
    // The session is started in the body, after hosted_, module_ and session_ are all built, so
    // every test begins on a started session.
    explicit TraceRecorderTest(testsupport::ReplayOptions options = {}) : hosted_(options) {
        session_.start();
    }

    sim::SimGame& game() { return hosted_.game(); }
    Player* ann() { return hosted_.player(0); }
    Player* bo() { return hosted_.player(1); }
    // A live reference, so it shows each step's effect as soon as the step returns.
    const Trace& trace() const { return module_.recorder.trace; }

    // Steps n frames; returns the frame of the last one.
    int step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            session_.step();
        }
        // This is the frame count after the last step; step(0) just reports the current frame.
        return game().getFrameCount();
    }

    // The next unit event and sample happen at this frame.
    int next_frame() { return game().getFrameCount() + 1; }

    // Gives an order as the replay's recorded player does: a command due at the current frame.
    // Answers whether the host accepted it.
    bool order(Unit* unit, sim::CommandKind kind, int target_unit = -1, Position at = {}, int type = 0) {
        sim::Command command;
        command.frame = game().getFrameCount();
        command.player = unit->getPlayer()->getID();
        command.unit = unit->getID();
        command.kind = kind;
        command.target_unit = target_unit;
        command.x = at.x();
        command.y = at.y();
        command.type = type;
        // Acceptance is read from the command log: a rejected command leaves its size unchanged,
        // and the call returns false.
        const std::size_t accepted_before = game().command_log().size();
        game().schedule_commands({command});
        return game().command_log().size() > accepted_before;
    }

    // Matches the type as well as the id, because a unit that morphs into another unit type keeps
    // its id and gains a further trace, as the hydralisk-to-lurker test shows.
    const UnitTrace* unit_trace(const Unit* unit, int type_id) const {
        for (const UnitTrace& t : trace().units) {
            if (t.id == unit->getID() && t.type_id == type_id) {
                return &t;
            }
        }
        return nullptr;
    }
    // Counts the traces of the id whatever their type: 0 means the unit was never traced, and more
    // than 1 means it got a further trace.
    int unit_traces_of(const Unit* unit) const {
        int count = 0;
        for (const UnitTrace& t : trace().units) {
            count += t.id == unit->getID();
        }
        return count;
    }
    // Building traces are kept apart from unit traces, so a drone turned into a building is found
    // here by the same id it has among the units.
    const BuildingTrace* building_trace(const Unit* unit) const {
        for (const BuildingTrace& t : trace().buildings) {
            if (t.id == unit->getID()) {
                return &t;
            }
        }
        return nullptr;
    }
    int building_traces_of(const Unit* unit) const {
        int count = 0;
        for (const BuildingTrace& t : trace().buildings) {
            count += t.id == unit->getID();
        }
        return count;
    }

    // hosted_ and module_ are declared before session_, whose initializer uses both; reordering
    // these members would hand it unbuilt objects.
    HostedGame hosted_;
    RecordingModule module_;
    sim::Session session_{hosted_.game(), &module_};
};

TEST_F(TraceRecorderTest, RecordsGameAndNonNeutralPlayersInPlayerOrder) {
    // One step is enough for the game and both players to be recorded.
    step();
    EXPECT_EQ(trace().game.map_name, "Open Ground");
    EXPECT_EQ(trace().game.player_count, 2u);
    // With default options the replay length is 600 frames, although only one frame has been
    // stepped.
    EXPECT_EQ(trace().game.replay_frames, 600);
    ASSERT_EQ(trace().players.size(), 2u);
    EXPECT_EQ(trace().players[0].id, 0);
    EXPECT_EQ(trace().players[0].name, "Ann");
    EXPECT_EQ(trace().players[0].race_id, Races::Protoss.getID());
    EXPECT_EQ(trace().players[0].race_name, "Protoss");
    EXPECT_EQ(trace().players[0].start_x, 4);
    EXPECT_EQ(trace().players[0].start_y, 4);
    EXPECT_EQ(trace().players[1].name, "Bo");
    EXPECT_EQ(trace().players[1].race_name, "Terran");
    EXPECT_EQ(trace().players[1].start_x, 22);
    EXPECT_EQ(trace().players[1].start_y, 22);
}

TEST_F(TraceRecorderTest, PlayerGetsAFrameOnlyWhenResourcesOrSupplyChange) {
    const int first = step(30);
    // Thirty steps with no change to Ann's economy leave just the first sample.
    ASSERT_EQ(trace().players[0].frames.size(), 1u);
    const auto& start = trace().players[0].frames[0];
    EXPECT_EQ(start.frame, 1);
    EXPECT_EQ(start.minerals, ann()->minerals());
    EXPECT_EQ(start.supply_used, ann()->supplyUsed());
    EXPECT_EQ(start.supply_total, ann()->supplyTotal());

    // The change is made between steps, so the next sample lands at first + 1.
    game().set_resources(ann(), 500, 20);
    const int changed = step(10);

    ASSERT_EQ(trace().players[0].frames.size(), 2u);
    EXPECT_EQ(trace().players[0].frames[1].frame, first + 1);
    EXPECT_EQ(trace().players[0].frames[1].minerals, 500);
    EXPECT_EQ(trace().players[0].frames[1].gas, 20);
    // Bo's economy was untouched, so it keeps a single sample.
    EXPECT_EQ(trace().players[1].frames.size(), 1u);
    // The ten steps ran past the change, yet only one sample was added, so an unchanged economy is
    // not resampled.
    EXPECT_GT(changed, first + 1);
}

TEST_F(TraceRecorderTest, StillUnitHasOneSampleUntilItLosesHitPoints) {
    // Read before the spawn: the unit is created, and first sampled, at the next step's frame.
    const int created = next_frame();
    Unit* zealot = game().spawn(ann(), UnitTypes::Protoss_Zealot, Position(600, 600));
    step(20);

    const UnitTrace* zealot_trace = unit_trace(zealot, UnitTypes::Protoss_Zealot.getID());
    ASSERT_NE(zealot_trace, nullptr);
    EXPECT_EQ(zealot_trace->type_name, "Protoss Zealot");
    EXPECT_EQ(zealot_trace->created, created);
    EXPECT_EQ(zealot_trace->owner, 0);
    EXPECT_EQ(zealot_trace->destroyed, -1);
    // Twenty frames standing unharmed give one sample, since each new state is similar to the
    // last.
    ASSERT_EQ(zealot_trace->frames.size(), 1u);
    const UnitTrace::UnitFrame& sample = zealot_trace->frames[0];
    EXPECT_EQ(sample.frame, created);
    EXPECT_EQ(sample.constructed, 1);
    EXPECT_EQ(sample.hit_points, zealot->getHitPoints());
    EXPECT_EQ(sample.shields, zealot->getShields());
    EXPECT_EQ(sample.x, 600);
    EXPECT_EQ(sample.y, 600);
    EXPECT_EQ(sample.target, -1);

    const int hurt = next_frame();
    // One hit point less already breaks similarity, so the next step adds a sample.
    game().set_hit_points(zealot, zealot->getHitPoints() - 1);
    step(5);
    ASSERT_EQ(zealot_trace->frames.size(), 2u);
    EXPECT_EQ(zealot_trace->frames[1].frame, hurt);
    EXPECT_EQ(zealot_trace->frames[1].hit_points, zealot->getHitPoints());

    const int killed = next_frame();
    game().kill(zealot);
    step(5);
    // Death stamps destroyed at the kill's frame but adds no sample.
    EXPECT_EQ(zealot_trace->destroyed, killed);
    EXPECT_EQ(zealot_trace->frames.size(), 2u);
}

TEST_F(TraceRecorderTest, MovingUnitIsSampledOnlyOnceItHasMovedFarEnough) {
    Unit* zealot = game().spawn(ann(), UnitTypes::Protoss_Zealot, Position(200, 1000));
    step();
    ASSERT_TRUE(order(zealot, sim::CommandKind::Move, -1, Position(1600, 1000)));
    const int moving_frames = 200;
    step(moving_frames);

    const UnitTrace* zealot_trace = unit_trace(zealot, UnitTypes::Protoss_Zealot.getID());
    ASSERT_NE(zealot_trace, nullptr);
    const auto& frames = zealot_trace->frames;
    ASSERT_GE(frames.size(), 3u);
    // A sample is added only once the unit has left the similarity range of the last sample (a
    // Manhattan distance of 25 or more). So 200 moving frames give far fewer than 200 / 3 = 66
    // samples.
    EXPECT_LT(frames.size(), static_cast<std::size_t>(moving_frames) / 3);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        // Consecutive samples are never similar, and their frames strictly increase.
        EXPECT_FALSE(frames[i].is_similar(frames[i - 1])) << "sample " << i;
        EXPECT_GT(frames[i].frame, frames[i - 1].frame);
    }
    // A position 24 pixels from the start is still similar to it, so the last sample must lie
    // beyond that.
    EXPECT_GT(frames.back().x, 200 + 24);
}

TEST_F(TraceRecorderTest, TargetIsRecordedWhileTheUnitAttacks) {
    Unit* zealot = game().spawn(ann(), UnitTypes::Protoss_Zealot, Position(1000, 1000));
    Unit* marine = game().spawn(bo(), UnitTypes::Terran_Marine, Position(1030, 1000));
    step();
    ASSERT_TRUE(order(zealot, sim::CommandKind::AttackUnit, marine->getID()));
    step(60);

    const UnitTrace* zealot_trace = unit_trace(zealot, UnitTypes::Protoss_Zealot.getID());
    ASSERT_NE(zealot_trace, nullptr);
    // The first sample is taken before the attack order, when there is no target.
    EXPECT_EQ(zealot_trace->frames.front().target, -1);
    bool attacked = false;
    for (const auto& frame : zealot_trace->frames) {
        attacked = attacked || frame.target == marine->getID();
    }
    EXPECT_TRUE(attacked);
}

TEST_F(TraceRecorderTest, BuildingStatesFollowConstructionAndTraining) {
    Unit* gateway = game().spawn_building(ann(), UnitTypes::Protoss_Gateway, TilePosition(30, 4));
    Unit* pylon = game().spawn_building(ann(), UnitTypes::Protoss_Pylon, TilePosition(30, 10));
    // The final false places the forge unfinished, so its site starts in the Constructing state.
    Unit* site = game().spawn_building(ann(), UnitTypes::Protoss_Forge, TilePosition(36, 4), false);
    // Buildings spawned before this step are created at the frame it returns.
    const int opened = step();
    game().set_resources(ann(), 1000, 0);
    const int training = next_frame();
    ASSERT_TRUE(order(gateway, sim::CommandKind::Train, -1, {}, UnitTypes::Protoss_Zealot.getID()));
    // Build time plus a 50-frame margin lets the zealot finish and the gateway go back to idle.
    step(UnitTypes::Protoss_Zealot.buildTime() + 50);

    const BuildingTrace* gateway_trace = building_trace(gateway);
    ASSERT_NE(gateway_trace, nullptr);
    EXPECT_EQ(gateway_trace->type_name, "Protoss Gateway");
    EXPECT_EQ(gateway_trace->owner, 0);
    EXPECT_EQ(gateway_trace->created, opened);
    EXPECT_EQ(gateway_trace->destroyed, -1);
    // There are three samples over the whole training, so a building gets a frame only when its
    // state changes.
    ASSERT_EQ(gateway_trace->frames.size(), 3u);
    EXPECT_EQ(gateway_trace->frames[0].state, BuildingTrace::Idle);
    EXPECT_EQ(gateway_trace->frames[1].state, BuildingTrace::Training);
    EXPECT_EQ(gateway_trace->frames[1].frame, training);
    EXPECT_EQ(gateway_trace->frames[2].state, BuildingTrace::Idle);

    const BuildingTrace* site_trace = building_trace(site);
    ASSERT_NE(site_trace, nullptr);
    EXPECT_EQ(site_trace->frames.front().state, BuildingTrace::Constructing);
    // The finished pylon is traced as a building as well.
    ASSERT_NE(building_trace(pylon), nullptr);
}

TEST_F(TraceRecorderTest, UpgradeResearchIsOpenedAtItsStartAndClosedAtItsEnd) {
    Unit* forge = game().spawn_building(ann(), UnitTypes::Protoss_Forge, TilePosition(30, 4));
    game().spawn_building(ann(), UnitTypes::Protoss_Pylon, TilePosition(30, 10));
    step();
    game().set_resources(ann(), 5000, 5000);
    const UpgradeType weapons = UpgradeTypes::Protoss_Ground_Weapons;

    const int started = next_frame();
    ASSERT_TRUE(order(forge, sim::CommandKind::Upgrade, -1, {}, weapons.getID()));
    step(5);
    ASSERT_EQ(trace().upgrades.size(), 1u);
    EXPECT_EQ(trace().upgrades[0].type_id, weapons.getID());
    EXPECT_EQ(trace().upgrades[0].name, weapons.getName());
    EXPECT_EQ(trace().upgrades[0].player, 0);
    EXPECT_EQ(trace().upgrades[0].started, started);
    EXPECT_EQ(trace().upgrades[0].finished, -1);
    EXPECT_EQ(trace().upgrades[0].level, 1);
    ASSERT_EQ(building_trace(forge)->frames.back().state, BuildingTrace::Upgrading);

    // Steps until the research is over; finished is the first frame at which Ann no longer
    // upgrades, and the trace is checked one step later.
    while (ann()->isUpgrading(weapons)) {
        step();
    }
    const int finished = game().getFrameCount();
    step();
    EXPECT_EQ(trace().upgrades[0].finished, finished);
    EXPECT_EQ(ann()->getUpgradeLevel(weapons), 1);

    // The second level is a new research with a record of its own.
    if (weapons.whatsRequired(2) != UnitTypes::None) {
        game().spawn_building(ann(), weapons.whatsRequired(2), TilePosition(36, 10));
        step();
    }
    ASSERT_TRUE(order(forge, sim::CommandKind::Upgrade, -1, {}, weapons.getID()));
    step();
    // The second level opens its own record at level 2 and leaves the first record's finish
    // unchanged.
    ASSERT_EQ(trace().upgrades.size(), 2u);
    EXPECT_EQ(trace().upgrades[1].level, 2);
    EXPECT_EQ(trace().upgrades[1].finished, -1);
    EXPECT_EQ(trace().upgrades[0].finished, finished);
}

TEST_F(TraceRecorderTest, SiegeModeSwitchesOpenNothingAndDeathInSiegeModeClosesTheTank) {
    Unit* tank = game().spawn(bo(), UnitTypes::Terran_Siege_Tank_Tank_Mode, Position(1000, 1200));
    Unit* sieged = game().spawn(bo(), UnitTypes::Terran_Siege_Tank_Siege_Mode, Position(1100, 1200));
    step();
    // Each siege or unsiege is a morph, but none of them opens a further trace.
    game().morph(tank, UnitTypes::Terran_Siege_Tank_Siege_Mode);
    step();
    game().morph(tank, UnitTypes::Terran_Siege_Tank_Tank_Mode);
    step();
    game().morph(tank, UnitTypes::Terran_Siege_Tank_Siege_Mode);
    step();
    const int killed = next_frame();
    game().kill(tank);
    step();

    EXPECT_EQ(unit_traces_of(tank), 1);
    // The only trace keeps the tank-mode type it had at spawn, and death in siege mode closes it.
    const UnitTrace* tank_trace = unit_trace(tank, UnitTypes::Terran_Siege_Tank_Tank_Mode.getID());
    ASSERT_NE(tank_trace, nullptr);
    EXPECT_EQ(tank_trace->destroyed, killed);
    // A tank spawned already in siege mode is not traced at all.
    EXPECT_EQ(unit_traces_of(sieged), 0);
}

TEST_F(TraceRecorderTest, LarvaAndEggAreNeverTracedAndTheUnitStartsAtItsMorph) {
    Unit* larva = game().spawn(bo(), UnitTypes::Zerg_Larva, Position(900, 900));
    step();
    game().morph(larva, UnitTypes::Zerg_Egg);
    step(3);
    // Neither the larva nor its egg gets a trace.
    EXPECT_EQ(unit_traces_of(larva), 0);

    const int hatched = next_frame();
    game().morph(larva, UnitTypes::Zerg_Zergling);
    step();
    // Hatching into a zergling opens the unit's first trace, created at the hatch frame.
    EXPECT_EQ(unit_traces_of(larva), 1);
    const UnitTrace* zergling = unit_trace(larva, UnitTypes::Zerg_Zergling.getID());
    ASSERT_NE(zergling, nullptr);
    EXPECT_EQ(zergling->created, hatched);
    EXPECT_EQ(zergling->type_name, "Zerg Zergling");
}

TEST_F(TraceRecorderTest, UnitMorphingIntoAnotherUnitGetsAFurtherTraceAndDeathClosesTheNewest) {
    Unit* hydralisk = game().spawn(bo(), UnitTypes::Zerg_Hydralisk, Position(900, 1300));
    step();
    const int morphed = next_frame();
    game().morph(hydralisk, UnitTypes::Zerg_Lurker);
    step(3);
    const int killed = next_frame();
    game().kill(hydralisk);
    step();

    const UnitTrace* older = unit_trace(hydralisk, UnitTypes::Zerg_Hydralisk.getID());
    const UnitTrace* newer = unit_trace(hydralisk, UnitTypes::Zerg_Lurker.getID());
    ASSERT_NE(older, nullptr);
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ(newer->created, morphed);
    EXPECT_EQ(newer->destroyed, killed);
    // The hydralisk trace stays open, because death closes only the newest trace of the id.
    EXPECT_EQ(older->destroyed, -1);
    // Both occurrences of the unit sample the newest trace: the older one gets nothing after the
    // morph, and the newer one a single sample while the unit stands still.
    ASSERT_FALSE(older->frames.empty());
    EXPECT_LT(older->frames.back().frame, morphed);
    EXPECT_EQ(newer->frames.size(), 1u);
}

TEST_F(TraceRecorderTest, DroneBecomingABuildingKeepsItsUnitTraceAndHatcheryKeepsItsOneTrace) {
    Unit* drone = game().spawn(bo(), UnitTypes::Zerg_Drone, Position(1400, 400));
    Unit* hatchery = game().spawn_building(bo(), UnitTypes::Zerg_Hatchery, TilePosition(50, 4));
    step();
    const int placed = next_frame();
    // Both morphs are made between the same two steps, so both happen at placed.
    game().morph(drone, UnitTypes::Zerg_Spawning_Pool);
    game().morph(hatchery, UnitTypes::Zerg_Lair);
    step(3);

    const UnitTrace* drone_trace = unit_trace(drone, UnitTypes::Zerg_Drone.getID());
    ASSERT_NE(drone_trace, nullptr);
    // The drone's unit trace is not closed when it becomes a building.
    EXPECT_EQ(drone_trace->destroyed, -1);
    const BuildingTrace* pool = building_trace(drone);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->type_id, UnitTypes::Zerg_Spawning_Pool.getID());
    EXPECT_EQ(pool->created, placed);

    // Hatchery to lair is a building morph, and the building keeps its one trace with the hatchery
    // type.
    EXPECT_EQ(building_traces_of(hatchery), 1);
    EXPECT_EQ(building_trace(hatchery)->type_id, UnitTypes::Zerg_Hatchery.getID());
}

TEST_F(TraceRecorderTest, NeutralUnitsAndSpellsAreNotTraced) {
    Unit* sweep = game().spawn(bo(), UnitTypes::Spell_Scanner_Sweep, Position(700, 700));
    Unit* mineral =
        game().spawn_building(game().neutral(), UnitTypes::Resource_Mineral_Field, TilePosition(40, 40));
    step(3);
    // A spell owned by a player gets neither kind of trace, and neither does a neutral mineral
    // field.
    EXPECT_EQ(unit_traces_of(sweep), 0);
    EXPECT_EQ(building_traces_of(sweep), 0);
    EXPECT_EQ(unit_traces_of(mineral), 0);
    EXPECT_EQ(building_traces_of(mineral), 0);
}

TEST_F(TraceRecorderTest, StartUnitsOfBothPlayersAreTracedFromTheStart) {
    step();
    int probes = 0, depots = 0;
    for (const UnitTrace& t : trace().units) {
        probes += t.owner == 0 && t.type_id == UnitTypes::Protoss_Probe.getID();
        // Units that exist when the game begins are created at frame 0.
        EXPECT_EQ(t.created, 0);
    }
    for (const BuildingTrace& t : trace().buildings) {
        // One resource depot for each of the two players.
        depots += t.type_id == UnitTypes::Protoss_Nexus.getID() ||
                  t.type_id == UnitTypes::Terran_Command_Center.getID();
    }
    EXPECT_EQ(probes, 4);
    EXPECT_EQ(depots, 2);
}

TEST_F(TraceRecorderTest, WinnerIsThePlayersName) {
    // No step is needed: set_winner writes the name into the trace at once.
    module_.recorder.set_winner(bo());
    EXPECT_EQ(trace().winner, "Bo");
}

} // namespace
