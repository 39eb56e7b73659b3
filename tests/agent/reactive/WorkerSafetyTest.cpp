/*
 * Checks when harvesting workers leave their site under attack. TwoSites builds a 100 by 30 map
 * with a west and an east base and spawns a harvest behaviour at each directly through
 * spawn_harvest. raid() then puts enemy dragoons beside a base. A site the enemy outnumbers sends
 * its workers to the other, unthreatened site, and they return a while after the last enemy is
 * gone. A site the agent's own fighters hold keeps its workers, and so does a site with no safer
 * site to go to.
 */
#include <gtest/gtest.h>

#include <BWTA.h>

#include <vector>

#include "ReactiveGame.h"
#include "behaviours/HarvestBehaviour.h"
#include "reactive/HomeDefence.h"

using BWAPI::Unit;
using vorn::HarvestBehaviour;
using vorn::MyUnitGroup;
namespace Types = BWAPI::UnitTypes;

namespace {

// Two bases on an open field, each a Nexus with two fields and three workers harvesting.
struct TwoSites {
    reactivetest::ReactiveGame game{100, 30};
    HarvestBehaviour* west = nullptr;
    HarvestBehaviour* east = nullptr;

    TwoSites() {
        // West base at x = 10 with id 31, east base at x = 80 with id 32, far apart on the open
        // field.
        west = site(10, 31);
        east = site(80, 32);
    }

    // Nexus at (x, 12), fields five tiles west of it on rows 11 and 14, and three probes at x - 2
    // on rows 10 to 12; the new behaviour is taken as the last one at the top level.
    HarvestBehaviour* site(int x, int id) {
        game.game.building(game.game.me(), Types::Protoss_Nexus, x, 12);
        MyUnitGroup fields(
            game.game.building(game.game.neutral_player(), Types::Resource_Mineral_Field, x - 5, 11));
        fields.add(game.game.building(game.game.neutral_player(), Types::Resource_Mineral_Field, x - 5, 14));
        MyUnitGroup workers;
        for (int i = 0; i < 3; ++i) {
            workers.add(game.game.unit(game.game.me(), Types::Protoss_Probe, x - 2, 10 + i));
        }
        game.reactive.spawn_harvest(workers, fields, id);
        return dynamic_cast<HarvestBehaviour*>(game.top_level().back().get());
    }

    // A column of enemy dragoons at x, from row 16 downward.
    void raid(int x, int count) {
        for (int i = 0; i < count; ++i) {
            game.game.unit(game.game.them(), Types::Protoss_Dragoon, x, 16 + i);
        }
    }
};

TEST(WorkerSafetyTest, WorkersLeaveASiteThatCannotBeHeldForASafeOneAndComeBackAfterwards) {
    TwoSites sites;
    sites.raid(12, 2);
    sites.game.frame();

    ASSERT_TRUE(sites.west->evacuated());
    EXPECT_FALSE(sites.east->evacuated());
    for (const Unit* worker : sites.west->units.units) {
        // Each evacuated worker heads for the east site's position.
        EXPECT_EQ(worker->getTargetPosition(), sites.east->site());
    }
    EXPECT_TRUE(sites.game.game.logged("cannot be held there and leave for"));

    for (Unit* enemy : vorn::WorldState::all_units().enemy().units) {
        sites.game.game.game().kill(enemy);
    }
    // Up to 8 frames short of 8 * calm_looks frames after the kill, the workers still stay away;
    // the play_until below lets them return within the next 16 frames.
    for (int i = 0; i < 8 * vorn::HomeDefence::calm_looks - 8; ++i) {
        sites.game.frame();
    }
    EXPECT_TRUE(sites.west->evacuated()) << "a while after the last enemy";
    EXPECT_TRUE(sites.game.play_until([&] { return !sites.west->evacuated(); }, 16));
    EXPECT_TRUE(sites.game.game.logged("DEFEND: the workers go back to"));
}

TEST(WorkerSafetyTest, WorkersKeepMiningWhereTheOwnFightersHoldTheSite) {
    TwoSites sites;
    // Four own zealots at x = 14 on rows 14 to 17, against one dragoon at x = 16.
    for (int y = 14; y <= 17; ++y) {
        sites.game.game.unit(sites.game.game.me(), Types::Protoss_Zealot, 14, y);
    }
    sites.raid(16, 1);
    sites.game.frame();
    EXPECT_FALSE(sites.west->evacuated());
}

TEST(WorkerSafetyTest, WithNowhereSaferTheWorkersStay) {
    TwoSites sites;
    // Both sites are raided, so neither is safer than the other.
    sites.raid(12, 2);
    sites.raid(82, 2);
    sites.game.frame();
    EXPECT_FALSE(sites.west->evacuated());
    EXPECT_FALSE(sites.east->evacuated());
}

} // namespace
