#include <gtest/gtest.h>

#include <BWTA.h>

#include <string>
#include <vector>

#include "ReactiveGame.h"
#include "behaviours/AttackBehaviour.h"
#include "behaviours/AttackMoveToBehaviour.h"
#include "reactive/StagingPoint.h"

using BWAPI::Position;
using reactivetest::ReactiveGame;
using vorn::MyUnitGroup;
namespace Types = BWAPI::UnitTypes;

namespace {

const Position right_room = testsupport::tile_centre(42, 8);
const Position wall = testsupport::tile_centre(24, 3);

} // namespace

TEST(AttackSpawn, TheStagingPointLiesBeyondTheChokepointAtHalfTheTargetsDistance) {
    EXPECT_EQ(vorn::staging_point_beyond(Position(1000, 1000), Position(800, 900)), Position(700, 850));
    EXPECT_EQ(vorn::staging_point_beyond(Position(803, 1000), Position(800, 900)), Position(799, 850))
        << "an offset of -3 halves to -1";
}

TEST(AttackSpawn, TheSquadGathersAtTheStagingPointThenTheAttackCarriesTheId) {
    struct Case {
        const char* what;
        bool analysed;
        Position target;
    };
    const std::vector<Case> cases{
        {"analysed: beyond the chokepoint of the target's room", true, right_room},
        {"analysis not finished: the target itself", false, right_room},
        {"a target in no region: the target itself", true, wall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReactiveGame r(testsupport::two_rooms_map());
        if (c.analysed) {
            BWTA::analyze();
        }
        MyUnitGroup zealots(r.game.unit(r.game.me(), Types::Protoss_Zealot, 3, 3));
        zealots.add(r.game.unit(r.game.me(), Types::Protoss_Zealot, 4, 3));
        Position expected = c.target;
        if (c.analysed && BWTA::getRegion(c.target)) {
            const BWTA::Region* region = BWTA::getRegion(c.target);
            ASSERT_EQ(region->getChokepoints().size(), 1u);
            const Position centre = (*region->getChokepoints().begin())->getCenter();
            expected = centre + (centre - c.target) / 2;
            EXPECT_NE(BWTA::getRegion(expected), region) << "on the far side of the chokepoint";
        }

        r.send(reactivetest::attack(9, zealots, c.target));
        r.frame();
        ASSERT_EQ(r.top_level().size(), 1u);
        vorn::IBehaviour* sequence = r.top_level()[0];
        EXPECT_EQ(sequence->id, -1);
        auto* gather = dynamic_cast<vorn::AttackMoveToBehaviour*>(sequence->children.at(0));
        ASSERT_NE(gather, nullptr);
        EXPECT_EQ(gather->target, expected);
        auto* attack = dynamic_cast<vorn::AttackBehaviour*>(sequence->children.at(1)->children.at(0));
        ASSERT_NE(attack, nullptr);
        EXPECT_EQ(attack->target, c.target);
        EXPECT_EQ(attack->id, 9);
        EXPECT_EQ(attack->units.units, zealots.units);

        EXPECT_TRUE(r.game.printed("SPAWN attack behviour"));
        EXPECT_EQ(testsupport::agent_log_messages(r.game.dir),
                  (std::vector<std::string>{"Attack start", "AddChild start", "AddChild end", "Attack end"}));
        // Units given for the attack's id find no top-level behaviour with it.
        r.send(reactivetest::give(9, MyUnitGroup(r.game.unit(r.game.me(), Types::Protoss_Zealot, 5, 3))));
        r.frame();
        EXPECT_EQ(attack->units.size(), 2u);
    }
}
