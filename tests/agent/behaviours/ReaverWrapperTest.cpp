/*
 * Checks that ReaverWrapper keeps reavers stocked with scarabs while it passes start, ticks and
 * status through to the behaviour it wraps. The helpers count scarab Train orders in the command
 * log and the scarabs a reaver holds or is still building, and wrapped_attack hands an
 * AttackBehaviour on the same units to the wrapper. A scarab is ordered only when at least 50
 * minerals are left after reservations.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "behaviours/AttackBehaviour.h"
#include "behaviours/ReaverWrapper.h"
#include "support/BehaviourGame.h"
#include "support/Reserve.h"

using BWAPI::Unit;
using testsupport::BehaviourGame;
using testsupport::tile_centre;
using vorn::MyUnitGroup;
namespace Types = BWAPI::UnitTypes;

namespace {

int scarab_orders(BehaviourGame& game, const Unit* reaver) {
    int orders = 0;
    for (const sim::Command& command : game.game().command_log()) {
        orders += command.kind == sim::CommandKind::Train && command.unit == reaver->getID() &&
                  command.type == Types::Protoss_Scarab.getID();
    }
    return orders;
}

// Held scarabs plus queued ones, so a scarab still being built counts toward the two.
int scarabs_had(const Unit* reaver) {
    return reaver->getScarabCount() + static_cast<int>(reaver->getTrainingQueue().size());
}

vorn::ReaverWrapper* wrapped_attack(const MyUnitGroup& units, BWAPI::Position target) {
    return new vorn::ReaverWrapper(units, std::make_unique<vorn::AttackBehaviour>(units, target));
}

} // namespace

TEST(ReaverWrapperTest, KeepsEveryReaverAtTwoScarabsWhileTheWrappedAttackRuns) {
    BehaviourGame game(40, 40);
    game.game().set_resources(game.me(), 1000, 0);
    Unit* reaver = game.unit(game.me(), Types::Protoss_Reaver, 5, 5);
    MyUnitGroup units(reaver);
    units.add(game.unit(game.me(), Types::Protoss_Zealot, 5, 7));
    Unit* depot = game.building(game.them(), Types::Terran_Supply_Depot, 10, 5);
    game.building(game.them(), Types::Terran_Supply_Depot, 35, 35); // out of sight: the game goes on
    game.start(wrapped_attack(units, tile_centre(8, 8)), 1);
    EXPECT_TRUE(game.logged("Starting attack behaviour")) << "started through the wrapper";

    int most = 0;
    // Records the highest count seen in any frame until either the depot or the reaver falls.
    game.play_until(
        [&] {
            most = std::max(most, scarabs_had(reaver));
            return reaver->getHitPoints() < 1 || depot->getHitPoints() < 1;
        },
        3000);
    EXPECT_LT(depot->getHitPoints(), 1);
    EXPECT_EQ(most, 2);
    // More than two orders over the fight shows scarabs refilled after being fired.
    EXPECT_GT(scarab_orders(game, reaver), 2) << "refilled after firing";

    // Its state is the wrapped attack's: the attack goes on to the other depot, and fails with
    // its squad.
    game.frame();
    EXPECT_EQ(game.status_of(1), "");
    for (Unit* unit : units.units) {
        game.game().kill(unit);
    }
    game.frame();
    EXPECT_EQ(game.status_of(1), "Failure");
}

TEST(ReaverWrapperTest, OrdersAScarabOnlyWith50MineralsFreeAfterReservations) {
    struct Case {
        int minerals, reserved, scarabs_after;
    };
    // 150 less 100 reserved leaves 50 and orders one; 149 less 100 leaves 49 and orders none; 50
    // with nothing reserved orders one.
    for (const Case& c : std::vector<Case>{{150, 100, 1}, {149, 100, 0}, {50, 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.minerals) + " minerals, " + std::to_string(c.reserved) + " reserved");
        BehaviourGame game(40, 40);
        game.game().set_resources(game.me(), c.minerals, 0);
        testsupport::set_reserved(c.reserved, 0);
        Unit* reaver = game.unit(game.me(), Types::Protoss_Reaver, 5, 5);
        game.start(wrapped_attack(MyUnitGroup(reaver), tile_centre(30, 30)), 1);
        game.frame();
        EXPECT_EQ(scarab_orders(game, reaver), c.scarabs_after);
    }
}
