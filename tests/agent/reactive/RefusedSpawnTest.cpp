#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ReactiveGame.h"
#include "support/Reserve.h"

using BWAPI::Position;
using BWAPI::TilePosition;
using reactivetest::ReactiveGame;
using vorn::Message;
using vorn::MyUnitGroup;
namespace Types = BWAPI::UnitTypes;

// A spawn whose behaviour cannot be built throws to the frame guard, but first undoes what
// it did: what it built is destroyed (the sanitizer build checks for leaks), the site it
// reserved is free, the price the executive set aside for a build or train request is given
// back, and the request ends as a Failure so that nothing waits for it.
TEST(RefusedSpawn, LeavesNothingBehindAndEndsItsRequest) {
    const int other_reservation = 50; // of another request, kept
    struct Case {
        const char* what;
        std::function<Message()> request;
        const char* error;
        int id;
        int price; // set aside by the executive for the request
    };
    const std::vector<Case> cases{
        {"train without a producer",
         [] { return reactivetest::train(7, MyUnitGroup(), Types::Protoss_Zealot); },
         "Tried to train with no production building.", 7, Types::Protoss_Zealot.mineralPrice()},
        {"build without a worker, at a site to be found",
         [] {
             return reactivetest::build(7, Types::Protoss_Pylon, MyUnitGroup(), BWAPI::Positions::Unknown);
         },
         "Tried to build without a worker", 7, Types::Protoss_Pylon.mineralPrice()},
        {"expand without a worker",
         [] {
             Message m = reactivetest::spawn("expand", 7);
             m.set("location", TilePosition(30, 30));
             m.set("worker", MyUnitGroup());
             return m;
         },
         "Tried to build without a worker", 7, 0},
        {"scout without units",
         [] {
             Message m = reactivetest::with_units(reactivetest::spawn("scoutBaseLocation", 7), MyUnitGroup());
             m.set("position", std::vector<Position>{Position(500, 500)});
             return m;
         },
         "Tried to scout without units", 7, 0},
        {"archon with a single templar, unreported as its id is -1",
         [] { return reactivetest::with_units(reactivetest::spawn("archon", -1), MyUnitGroup()); },
         "tried to create archon without enough high templars", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReactiveGame r(40, 40);
        vorn::WorldState& world = r.game.world();
        testsupport::set_reserved(other_reservation + c.price, 0);
        const TilePosition site = world.build_sites().find_site_near(
            Types::Protoss_Pylon, world.build_sites().spacing, r.game.me()->getStartLocation());
        BWAPI::Unit* zealot = r.game.unit(r.game.me(), Types::Protoss_Zealot, 5, 5);
        r.send(c.request());
        r.send(reactivetest::move_to(-1, MyUnitGroup(zealot), Position(30 * 32, 30 * 32)));

        r.game.step();
        try {
            r.update();
            FAIL() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
        EXPECT_TRUE(r.top_level().empty());
        EXPECT_EQ(world.reserved_minerals(), other_reservation);
        EXPECT_TRUE(world.build_sites().fits_at(Types::Protoss_Pylon, site)) << "no site stays reserved";
        if (c.id == -1) {
            EXPECT_TRUE(r.received.empty());
        } else {
            ASSERT_EQ(r.received.size(), 1u);
            EXPECT_EQ(r.status_of(c.id), "Failure");
        }
        EXPECT_EQ(r.hub.pending(&r.reactive), 1) << "the later request waits";

        r.frame();
        EXPECT_EQ(r.top_level().size(), 1u);
        EXPECT_EQ(world.reserved_minerals(), other_reservation) << "given back once";
    }
}
