// Standard small fights and single hits, against what the game's damage rules give.
#include <sim/SimGame.h>

#include <gtest/gtest.h>

#include "SimTestSupport.h"

namespace {

using namespace BWAPI;

struct Side {
    UnitType type;
    int count;
};

struct FightResult {
    int winner = -1;    // 0 or 1, -1 when both sides still stand
    int frames = 0;     // until the last unit of the losing side died
    int survivors = 0;  // of the winner
    int hit_points = 0; // the winner's hit points left, all units together
    int shields = 0;    // the winner's shields left
};

std::vector<Unit*> line_up(sim::SimGame& game, Player* owner, const Side& side, int x, int facing) {
    std::vector<Unit*> units;
    for (int i = 0; i < side.count; ++i) {
        int column = i / 4, row = i % 4;
        units.push_back(game.spawn(owner, side.type, Position(x - facing * column * 28, 300 + row * 28)));
    }
    return units;
}

int living(const std::vector<Unit*>& units) {
    int n = 0;
    for (Unit* u : units) {
        n += u->getHitPoints() > 0;
    }
    return n;
}

// Side 0 stands on the left, side 1 `gap` pixels further right (centre to centre); both attack-move
// through the other's position.
FightResult fight(const Side& left, const Side& right, int gap) {
    sim::SimGame game(testsupport::open_map(40, 24, {}), simtest::two_protoss(), testsupport::bare_options());
    std::vector<Unit*> sides[2] = {line_up(game, game.getPlayer(0), left, 500, 1),
                                   line_up(game, game.getPlayer(1), right, 500 + gap, -1)};
    for (int s = 0; s < 2; ++s) {
        game.set_acting_player(game.getPlayer(s));
        for (Unit* u : sides[s]) {
            EXPECT_TRUE(u->attack(Position(s == 0 ? 1100 : 100, 340)));
        }
    }
    FightResult result;
    result.frames = simtest::step_until(
        game, [&] { return living(sides[0]) == 0 || living(sides[1]) == 0; }, 3000);
    for (int s = 0; s < 2; ++s) {
        if (living(sides[s]) > 0 && living(sides[1 - s]) == 0) {
            result.winner = s;
            result.survivors = living(sides[s]);
            for (Unit* u : sides[s]) {
                result.hit_points += u->getHitPoints();
                result.shields += u->getShields();
            }
        }
    }
    return result;
}

struct FightCase {
    const char* name;
    Side left, right;
    int gap;
    int winner;
    // The winner's hit points left, or the fight's length, lie in [low, high].
    bool bounds_frames;
    int low, high;
};

void PrintTo(const FightCase& c, std::ostream* os) {
    *os << c.name;
}

class FightTest : public testing::TestWithParam<FightCase> {};

TEST_P(FightTest, EndsAsInTheGame) {
    const FightCase& c = GetParam();
    FightResult r = fight(c.left, c.right, c.gap);
    RecordProperty("frames", r.frames);
    RecordProperty("survivors", r.survivors);
    RecordProperty("hit_points", r.hit_points);
    ASSERT_EQ(r.winner, c.winner);
    int measured = c.bounds_frames ? r.frames : r.hit_points;
    EXPECT_GE(measured, c.low);
    EXPECT_LE(measured, c.high);
}

using namespace UnitTypes;

// The winner and its hit points left, or the fight's length, as the game's damage rules give them
// (the game: explosive weapons do half to small units and three quarters to medium ones,
// concussive half to medium and a quarter to large ones, armour counts per hit, shields take
// every hit whole). Units start in reach of each other unless the gap says otherwise.
INSTANTIATE_TEST_SUITE_P(
    Fights, FightTest,
    testing::Values(
        // Ten per Dragoon shot is four shots a Marine; six Marines bring two Dragoons down first,
        // two or three of them standing.
        FightCase{"TwoDragoonsSixMarines", {Protoss_Dragoon, 2}, {Terran_Marine, 6}, 128, 1, false, 60, 120},
        // Four Dragoons win in about 150 to 180 frames.
        FightCase{"FourDragoonsSixMarines", {Protoss_Dragoon, 4}, {Terran_Marine, 6}, 128, 0, true, 140, 190},
        // Four shots a Zergling: the Dragoon kills one before the other two kill it.
        FightCase{"DragoonThreeZerglings", {Protoss_Dragoon, 1}, {Zerg_Zergling, 3}, 60, 1, false, 50, 70},
        // 4.5 a Hydralisk shot on the Zealot's hit points: it kills both, about 40 hit points left.
        FightCase{"ZealotTwoHydralisks", {Protoss_Zealot, 1}, {Zerg_Hydralisk, 2}, 40, 0, false, 25, 55},
        // Thirteen Zealot attacks against fourteen Dragoon shots: the Zealot keeps about 43.
        FightCase{"DragoonZealotInContact", {Protoss_Dragoon, 1}, {Protoss_Zealot, 1}, 28, 1, false, 35, 60},
        // Concussive on a large unit: the Vulture barely scratches the Dragoon's hit points.
        FightCase{"DragoonVulture", {Protoss_Dragoon, 1}, {Terran_Vulture, 1}, 128, 0, false, 85, 100},
        // Five a Hydralisk shot: seven shots, while the Zergling takes 60 of its 80.
        FightCase{"HydraliskZergling", {Zerg_Hydralisk, 1}, {Zerg_Zergling, 1}, 30, 0, false, 10, 35},
        // Eight Zergling bites kill the Marine before its sixth shot.
        FightCase{"MarineZergling", {Terran_Marine, 1}, {Zerg_Zergling, 1}, 30, 1, false, 5, 20}),
    [](const testing::TestParamInfo<FightCase>& info) { return std::string(info.param.name); });

struct HitsCase {
    const char* name;
    UnitType attacker, target;
    int attacks; // to kill the target, as the game's damage rules count them
};

void PrintTo(const HitsCase& c, std::ostream* os) {
    *os << c.name;
}

class AttacksToKillTest : public testing::TestWithParam<HitsCase> {};

// The attacker is kept alive and strikes once a cooldown from the frame it comes into range to the
// kill, so the attacks are counted from the frames (half a point does not show in the hit points).
TEST_P(AttacksToKillTest, FollowTheGamesDamageRules) {
    const HitsCase& c = GetParam();
    sim::SimGame game(testsupport::open_map(20, 20, {}), simtest::two_protoss(), testsupport::bare_options());
    Unit* attacker = game.spawn(game.getPlayer(0), c.attacker, Position(300, 300));
    Unit* target = game.spawn(game.getPlayer(1), c.target, Position(300, 300 + 40));
    ASSERT_TRUE(attacker->attack(target));
    int first_hit = -1;
    int kill = simtest::step_until(
        game,
        [&] {
            game.set_hit_points(attacker, c.attacker.maxHitPoints());
            if (first_hit < 0 && attacker->isAttacking()) { // it strikes as it comes into range
                first_hit = game.getFrameCount();
            }
            return target->getHitPoints() == 0;
        },
        5000);
    ASSERT_GT(kill, 0);
    EXPECT_EQ((game.getFrameCount() - first_hit) / c.attacker.groundCooldown() + 1, c.attacks);
}

INSTANTIATE_TEST_SUITE_P(
    Hits, AttacksToKillTest,
    testing::Values(
        // Explosive: half on small units.
        HitsCase{"DragoonMarine", Protoss_Dragoon, Terran_Marine, 4},
        HitsCase{"DragoonZergling", Protoss_Dragoon, Zerg_Zergling, 4},
        HitsCase{"HydraliskZergling", Zerg_Hydralisk, Zerg_Zergling, 7},
        // Six shots on the shields whole, then 4.5 each: (10 - 1 armour) / 2; the shields come
        // back at 7/256 a frame meanwhile, as in the game, which costs one more shot.
        HitsCase{"HydraliskZealot", Zerg_Hydralisk, Protoss_Zealot, 6 + 23 + 1},
        // Two blades, each less the armour: 14 an attack.
        HitsCase{"ZealotUltralisk", Protoss_Zealot, Zerg_Ultralisk, 29},
        HitsCase{"MarineUltralisk", Terran_Marine, Zerg_Ultralisk, 80},
        // Concussive: a quarter on large units, after the armour: 4.75, and 1.75 a flame; the
        // shields that come back take one or two attacks more.
        HitsCase{"VultureDragoon", Terran_Vulture, Protoss_Dragoon, 4 + 22 + 1},
        HitsCase{"FirebatDragoon", Terran_Firebat, Protoss_Dragoon, 5 + 29 + 2},
        // Armour above the damage still lets half a point through.
        HitsCase{"ZerglingLarva", Zerg_Zergling, Zerg_Larva, 50}),
    [](const testing::TestParamInfo<HitsCase>& info) { return std::string(info.param.name); });

} // namespace
