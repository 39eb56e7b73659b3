/*
 * Drives BuildBehaviour, alone or behind a MoveToBehaviour in a Sequence, through a simulated game
 * and checks what it leaves behind: the building at its site, the reserved minerals, the booked
 * sites and the messages sent. BuildSetup places one probe, gives 500 minerals and reserves a
 * Pylon's price up front, so each test can see that price given back exactly once. Tests start the
 * behaviour under id 1, advance frames and read its status, which stays empty while it runs and
 * then becomes "Success" or "Failure". Worker death, refused or dropped orders, a destroyed
 * building and a map with no room left are each played out.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "behaviours/BuildBehaviour.h"
#include "behaviours/MoveToBehaviour.h"
#include "behaviours/Sequence.h"
#include "support/BehaviourGame.h"
#include "support/Reserve.h"

using BWAPI::Position;
using BWAPI::TilePosition;
using BWAPI::Unit;
using testsupport::BehaviourGame;
using vorn::BuildBehaviour;
using vorn::IBehaviour;
using vorn::Message;
using vorn::MyUnitGroup;
namespace Types = BWAPI::UnitTypes;

namespace {

// Every build test places this type, and its price is the one the setup reserves.
const BWAPI::UnitType pylon = Types::Protoss_Pylon;

// A probe, minerals for a Pylon and the Pylon's price reserved.
struct BuildSetup {
    // Defaults to an open 40 by 40 map; BuildWithoutSites passes its own.
    explicit BuildSetup(sim::Map map = testsupport::open_map(40, 40)) : game(std::move(map)) {
        probe = game.unit(game.me(), Types::Protoss_Probe, 3, 8);
        game.game().set_resources(game.me(), 500, 0);
        // Set before any behaviour runs, so a later drop to zero shows the behaviour giving the
        // price back.
        testsupport::set_reserved(pylon.mineralPrice(), 0);
    }

    // What the reactive layer builds for a "build" request: walk to the site, then build.
    void start_build_at(TilePosition site) {
        const Position location(site);
        // Both children share the one probe; the sequence registered under id 1 is what
        // status_of(1) reports.
        IBehaviour* walk = new vorn::MoveToBehaviour(MyUnitGroup(probe), location);
        IBehaviour* build = new BuildBehaviour(pylon, MyUnitGroup(probe), location);
        game.start(new vorn::Sequence(MyUnitGroup(probe), testsupport::owned({walk, build})), 1);
    }

    // Plays until the root reports the build; counts how often the reservation changed.
    void play_to_the_end(int limit = 3000) {
        // Compared once per frame, so reservation_changes counts frames in which the reserved
        // total moved, not the size of the move: one give-back counts as 1.
        int last = game.world().reserved_minerals();
        // Stops on the first frame in which the root holds a status for id 1, or after limit
        // frames with the status still empty.
        for (int i = 0; i < limit && game.status_of(1).empty(); ++i) {
            game.frame();
            reservation_changes += game.world().reserved_minerals() != last;
            last = game.world().reserved_minerals();
        }
    }

    std::vector<Unit*> pylons() { return game.own_units_of(pylon); }

    BehaviourGame game;
    Unit* probe = nullptr;
    int reservation_changes = 0;
};

// Inherits BuildSetup so TEST_F bodies reach game and probe directly; the worker-lost test uses
// BuildSetup on its own to get a fresh game per case.
class Build : public ::testing::Test, public BuildSetup {};

class BuildWithoutSites : public ::testing::Test, public BuildSetup {
protected:
    // Walkable everywhere, buildable nowhere.
    BuildWithoutSites()
        : BuildSetup(testsupport::drawn_map(std::vector<std::string>(20, std::string(20, ',')))) {}
};

} // namespace

TEST_F(Build, TheWorkerWalksToTheReservedSiteBuildsAndIsHandedBackWhenTheBuildingAppears) {
    // find_build_location books the site, so fits_at already reports it taken before any worker
    // moves.
    const TilePosition site = game.world().find_build_location(pylon, TilePosition(20, 20));
    ASSERT_FALSE(game.world().build_sites().fits_at(pylon, site)) << "reserved";
    start_build_at(site);

    play_to_the_end();
    EXPECT_EQ(game.status_of(1), "Success");
    ASSERT_EQ(pylons().size(), 1u);
    EXPECT_EQ(pylons()[0]->getTilePosition(), site);
    EXPECT_TRUE(pylons()[0]->isCompleted());
    EXPECT_EQ(game.world().reserved_minerals(), 0);
    // Exactly one change: the price is given back in a single frame and never reserved again.
    EXPECT_EQ(reservation_changes, 1);

    std::vector<int> ids;
    for (const Message& m : game.sent) {
        ids.push_back(m.id);
    }
    // The worker is released first, then the status is reported, then the completion message is
    // sent, in this order.
    EXPECT_EQ(ids, (std::vector<int>{vorn::UnitsReleased, vorn::BehaviourStatus, vorn::BuildingCompleted}));
    EXPECT_EQ(game.sent[0].get_as<MyUnitGroup>("units").units, (std::vector<Unit*>{probe}));
    EXPECT_EQ(game.sent[2].get_as<MyUnitGroup>("building").units, pylons());
}

TEST_F(Build, AWorkerThatDiesAfterPlacingTheBuildingStillLetsItBeFoundAndReported) {
    const TilePosition site = game.world().find_build_location(pylon, TilePosition(20, 20));
    start_build_at(site);
    // step and tick are split so the probe dies in the very update in which the Pylon first shows
    // up, between the game's step and the behaviours' tick.
    for (int i = 0; i < 2000 && pylons().empty(); ++i) {
        game.step();
        if (!pylons().empty()) {
            game.game().kill(probe);
        }
        game.tick();
    }
    ASSERT_EQ(pylons().size(), 1u);
    EXPECT_EQ(game.world().reserved_minerals(), 0) << "found in the update after the worker died";

    play_to_the_end();
    EXPECT_EQ(game.status_of(1), "Success");
    EXPECT_EQ(game.world().reserved_minerals(), 0);
    EXPECT_TRUE(game.sent_with_id(vorn::UnitsReleased).empty()) << "no worker left to hand back";
    EXPECT_EQ(game.sent_with_id(vorn::BuildingCompleted).size(), 1u);
}

TEST(BuildWorkerLost, AWorkerThatDiesOnItsWayGivesTheReservationAndTheSiteBack) {
    // Either during the walk before the build order, or after the order was accepted.
    for (bool order_accepted : {false, true}) {
        SCOPED_TRACE(order_accepted ? "build order accepted" : "still walking to the site");
        BuildSetup build;
        const TilePosition site = build.game.world().find_build_location(pylon, TilePosition(30, 30));
        if (order_accepted) {
            auto* behaviour = new BuildBehaviour(pylon, MyUnitGroup(build.probe), Position(site));
            build.game.start(behaviour, 1);
            ASSERT_TRUE(behaviour->build_issued);
        } else {
            build.start_build_at(site);
        }
        // Ten frames with a predicate that never holds, only to let the walk or the order get
        // under way before the probe dies.
        build.game.play_until([] { return false; }, 10);
        build.game.game().kill(build.probe);

        build.play_to_the_end();
        EXPECT_EQ(build.game.status_of(1), "Failure");
        EXPECT_EQ(build.game.world().reserved_minerals(), 0);
        // One change only, the give-back; the price is not reserved again for a retry.
        EXPECT_EQ(build.reservation_changes, 1);
        // The booked site is released along with the price.
        EXPECT_TRUE(build.game.world().build_sites().fits_at(pylon, site));
        EXPECT_TRUE(build.pylons().empty());
    }
}

TEST_F(Build, ARefusedOrderMovesTheSiteAndABuildingPlacedEarlierIsNotTakenForTheNewOne) {
    const TilePosition site = game.world().find_build_location(pylon, TilePosition(20, 20));
    // An own finished Pylon stands on the booked site, so the host refuses the order and the
    // behaviour has to pick another site.
    Unit* blocker = game.building(game.me(), pylon, site.x(), site.y());
    start_build_at(site);

    play_to_the_end();
    EXPECT_EQ(game.status_of(1), "Success");
    ASSERT_EQ(pylons().size(), 2u);
    const std::vector<Message> completed = game.sent_with_id(vorn::BuildingCompleted);
    ASSERT_EQ(completed.size(), 1u);
    Unit* built = completed[0].get_as<MyUnitGroup>("building").at(0);
    // The completion message names the new Pylon; the blocker, already standing, has the same type
    // and owner but is not taken for it.
    EXPECT_NE(built, blocker);
    EXPECT_NE(built->getTilePosition(), site);
    // The new site lies less than 6 tiles from the first one.
    EXPECT_LT(built->getTilePosition().getDistance(site), 6.0) << "the next site nearby";
    EXPECT_EQ(game.world().reserved_minerals(), 0);
}

TEST_F(BuildWithoutSites, ARefusedOrderWithNoSiteLeftFailsInThatUpdate) {
    // Tile (8, 8) on a map with no buildable tile: the first refusal finds no other site, so the
    // status is set in that same frame.
    game.start(new BuildBehaviour(pylon, MyUnitGroup(probe), Position(TilePosition(8, 8))), 1);
    game.frame();
    EXPECT_EQ(game.status_of(1), "Failure");
    EXPECT_EQ(game.world().reserved_minerals(), 0);
}

TEST_F(Build, WorkerChecksAndFootprintDrawing) {
    MyUnitGroup two(probe);
    two.add(game.unit(game.me(), Types::Protoss_Probe, 5, 8));
    // Both an empty group and a group of two are refused at construction; only a single worker is
    // accepted.
    for (const MyUnitGroup& workers : {MyUnitGroup(), two}) {
        try {
            BuildBehaviour build(pylon, workers, Position(64, 64));
            FAIL() << workers.size() << " workers";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Tried to build without a worker");
        }
    }

    // Tile (12, 6) is pixel (384, 192), and a Pylon's 2 by 2 tile footprint spans 64 pixels, which
    // gives the box checked below.
    auto* build = new BuildBehaviour(pylon, MyUnitGroup(probe), Position(TilePosition(12, 6)));
    EXPECT_EQ(build->name(), "Build: " + pylon.getName());
    game.start(build, 1);
    // The footprint is drawn only while the probe is selected: one outline box, not filled.
    game.game().select({probe});
    game.frame();
    const std::vector<sim::DrawCall>& calls = game.game().draw_calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, sim::DrawCall::BoxMap);
    EXPECT_EQ(std::vector<int>({calls[0].x1, calls[0].y1, calls[0].x2, calls[0].y2}),
              std::vector<int>({384, 192, 384 + 64, 192 + 64}));
    EXPECT_EQ(calls[0].color, BWAPI::Colors::Green);
    EXPECT_FALSE(calls[0].solid);
}

TEST_F(Build, AnOrderTheHostDroppedOnTheWayIsGivenAgain) {
    // Ordered from afar, the money gone when the worker arrives: the host drops the order.
    const TilePosition site = game.world().find_build_location(pylon, TilePosition(30, 30));
    auto* build = new BuildBehaviour(pylon, MyUnitGroup(probe), Position(site));
    game.start(build, 1);
    ASSERT_TRUE(build->build_issued);
    // The money goes after the order was accepted, so the host drops the order when the probe
    // reaches the site.
    game.game().set_resources(game.me(), 0, 0);
    // The probe stopping its construction is the sign that the order was dropped.
    ASSERT_TRUE(game.play_until([&] { return !probe->isConstructing(); }, 2000));
    game.frame();
    EXPECT_EQ(game.status_of(1), "") << "still building";
    EXPECT_FALSE(build->build_issued) << "the order is given again, and refused while there is no money";

    // With the money back, the order given again goes through and the build still succeeds.
    game.game().set_resources(game.me(), 500, 0);
    play_to_the_end();
    EXPECT_EQ(game.status_of(1), "Success");
    EXPECT_EQ(pylons().size(), 1u);
    EXPECT_EQ(game.world().reserved_minerals(), 0);
}

TEST_F(Build, ABuildingDestroyedBeforeItIsCompletedEndsTheBuildAndFreesItsSite) {
    const TilePosition site = game.world().find_build_location(pylon, TilePosition(20, 20));
    start_build_at(site);
    ASSERT_TRUE(game.play_until([&] { return !pylons().empty(); }, 2000));
    ASSERT_FALSE(pylons()[0]->isCompleted());
    // Killed while under construction, after the price was already given back when the building
    // appeared.
    game.game().kill(pylons()[0]);
    game.frame();
    EXPECT_EQ(game.status_of(1), "Failure");
    EXPECT_TRUE(game.sent_with_id(vorn::BuildingCompleted).empty());
    EXPECT_TRUE(game.world().build_sites().fits_at(pylon, site));
    EXPECT_EQ(game.world().reserved_minerals(), 0) << "given back when the building appeared";
}

TEST_F(Build, AnOrderRefusedForAGameMinuteGivesUp) {
    // No money at all, so every build order is refused from the first frame.
    game.game().set_resources(game.me(), 0, 0);
    const TilePosition site = game.world().find_build_location(pylon, TilePosition(20, 20));
    game.start(new BuildBehaviour(pylon, MyUnitGroup(probe), Position(site)), 1);
    const int refused_from = game.game().getFrameCount();
    ASSERT_TRUE(game.play_until([&] { return !game.status_of(1).empty(); }, 1500));
    EXPECT_EQ(game.status_of(1), "Failure");
    // 1440 frames pass from the first refusal to the failure, the game minute of the test's name.
    EXPECT_EQ(game.game().getFrameCount() - refused_from, 1440);
    EXPECT_EQ(game.world().reserved_minerals(), 0);
    EXPECT_TRUE(pylons().empty());
}
