/*
 * Tests how the reactive layer spawns an attack. staging_point_beyond mirrors the target across a
 * chokepoint centre at half the distance, and attack_staging_point falls back to the target itself
 * when that point lies off the map. An "attackBase" spawn builds a ReaverWrapper that carries the
 * request id. Inside it, a sequence first attack-moves the squad to the staging point, then
 * attacks the target under the same id. Units given to that id later join both steps.
 */
#include <gtest/gtest.h>

#include <BWTA.h>

#include <string>
#include <vector>

#include "ReactiveGame.h"
#include "behaviours/AttackBehaviour.h"
#include "behaviours/AttackMoveToBehaviour.h"
#include "behaviours/ReaverWrapper.h"
#include "reactive/StagingPoint.h"

using BWAPI::Position;
using reactivetest::ReactiveGame;
using vorn::MyUnitGroup;
namespace Types = BWAPI::UnitTypes;

namespace {

// Tile centres on the two-rooms map. right_room lies inside a region with a single chokepoint, and
// wall serves as a target that lies in no region.
const Position right_room = testsupport::tile_centre(42, 8);
const Position wall = testsupport::tile_centre(24, 3);

} // namespace

TEST(AttackSpawn, TheStagingPointLiesBeyondTheChokepointAtHalfTheTargetsDistance) {
    // Worked example: the centre minus the target is (-200, -100). Halved, that is (-100, -50),
    // and adding it to the centre gives (700, 850). In the second check, -3 / 2 truncates toward
    // zero to -1, so x becomes 799.
    EXPECT_EQ(vorn::staging_point_beyond(Position(1000, 1000), Position(800, 900)), Position(700, 850));
    EXPECT_EQ(vorn::staging_point_beyond(Position(803, 1000), Position(800, 900)), Position(799, 850))
        << "an offset of -3 halves to -1";
}

TEST(AttackSpawn, AStagingPointOffTheMapGivesWayToTheTarget) {
    // A small room on the left, a corridor, and a long room whose far end is the target.
    std::vector<std::string> rows;
    for (int y = 0; y < 22; ++y) {
        std::string row;
        for (int x = 0; x < 64; ++x) {
            // The left room spans columns 1-9, the corridor columns 10-14 on rows 10-12, and the
            // long room columns 15-62. Half the distance from the corridor's chokepoint to a
            // target near the east end reaches past the west edge of the map.
            const bool room = y >= 1 && y <= 20 && ((x >= 1 && x <= 9) || (x >= 15 && x <= 62));
            const bool corridor = y >= 10 && y <= 12 && x >= 10 && x <= 14;
            row += room || corridor ? '.' : '#';
        }
        rows.push_back(row);
    }
    ReactiveGame r(testsupport::drawn_map(rows));
    BWTA::analyze();
    const Position target = testsupport::tile_centre(61, 11);
    const BWTA::Region* region = BWTA::getRegion(target);
    ASSERT_NE(region, nullptr);
    ASSERT_FALSE(region->getChokepoints().empty());
    const Position centre = (*region->getChokepoints().begin())->getCenter();
    ASSERT_FALSE(vorn::staging_point_beyond(target, centre).isValid()) << "beyond lies off the map";
    EXPECT_EQ(vorn::attack_staging_point(target), target);
}

// Each case runs on a fresh game. Without BWTA::analyze, or for a target in no region, the squad
// gathers at the target itself.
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
            // This uses the same half-distance mirror as staging_point_beyond. The check that
            // follows confirms the point lies outside the target's region.
            expected = centre + (centre - c.target) / 2;
            EXPECT_NE(BWTA::getRegion(expected), region) << "on the far side of the chokepoint";
        }

        r.send(reactivetest::attack(9, zealots, c.target));
        // One frame is enough for the layer to take the spawn request and build the tree.
        r.frame();
        ASSERT_EQ(r.top_level().size(), 1u);
        vorn::IBehaviour* wrapper = r.top_level()[0].get();
        EXPECT_EQ(wrapper->id, 9) << "its end is reported, units can be given to it";
        EXPECT_NE(dynamic_cast<vorn::ReaverWrapper*>(wrapper), nullptr) << "scarabs on the way too";
        vorn::IBehaviour* sequence = wrapper->children.at(0).get();
        auto* gather = dynamic_cast<vorn::AttackMoveToBehaviour*>(sequence->children.at(0).get());
        ASSERT_NE(gather, nullptr);
        EXPECT_EQ(gather->target, expected);
        auto* attack = dynamic_cast<vorn::AttackBehaviour*>(sequence->children.at(1).get());
        ASSERT_NE(attack, nullptr);
        EXPECT_EQ(attack->target, c.target);
        EXPECT_EQ(attack->id, 9);
        EXPECT_EQ(attack->units.units, zealots.units);

        EXPECT_TRUE(r.game.printed("SPAWN attack behviour"));
        EXPECT_EQ(testsupport::agent_log_messages(r.game.dir),
                  (std::vector<std::string>{"Attack start", "AddChild start", "AddChild end", "Attack end"}));
        // Units given to the attack while the squad gathers join the gathering and the attack.
        BWAPI::Unit* late = r.game.unit(r.game.me(), Types::Protoss_Zealot, 5, 3);
        // The give message is addressed to id 9, which the wrapper carries. That is how the late
        // unit reaches the gathering step and the attack.
        r.send(reactivetest::give(9, MyUnitGroup(late)));
        r.frame();
        EXPECT_TRUE(gather->units.contains(late));
        EXPECT_TRUE(attack->units.contains(late));
        EXPECT_EQ(late->getTargetPosition(), expected) << "sent to the staging point at once";
    }
}
