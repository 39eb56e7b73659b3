/*
 * Exercises SimGame combat on open maps with spawned units: hits per kill and their spacing by
 * weapon cooldown, shields before hit points and armour, idle units attacking enemies in range,
 * attack-move, and a building destroyed versus a mineral field that cannot be attacked. It also
 * checks that ground weapons miss flyers and that unarmed units treat attack-move as a move. Each
 * test issues orders, advances with step_until or step_frames, and then reads unit state.
 * step_until takes a predicate and a frame cap, so a test that never reaches its condition stops
 * at the cap and fails its checks instead of hanging.
 */
#include <sim/SimGame.h>

#include <cmath>

#include <gtest/gtest.h>

#include "SimTestSupport.h"

namespace {

using namespace BWAPI;
using simtest::step_until;

std::vector<sim::PlayerSpec> protoss_and_terran() {
    return {{"Ada", Races::Protoss}, {"Cy", Races::Terran}};
}

TEST(CombatTest, AZealotKillsAMarineInTheExpectedNumberOfHits) {
    sim::SimGame game(testsupport::open_map(20, 20, {}), protoss_and_terran(), testsupport::bare_options());
    Unit* zealot = game.spawn(game.getPlayer(0), UnitTypes::Protoss_Zealot, Position(200, 200));
    Unit* marine = game.spawn(game.getPlayer(1), UnitTypes::Terran_Marine, Position(200, 232));
    UnitType z = UnitTypes::Protoss_Zealot, m = UnitTypes::Terran_Marine;
    // Both blades of an attack land together, each less the armour.
    int per_attack = z.maxGroundHits() * (z.groundDamage() - m.armor());
    // For example, 2 blades of 8 damage against 0 armour give 16 per attack; 40 hit points then
    // need ceil(2.5) = 3 attacks.
    int expected = static_cast<int>(std::ceil(static_cast<double>(m.maxHitPoints()) / per_attack));
    ASSERT_TRUE(zealot->attack(marine));
    EXPECT_EQ(zealot->getOrderTarget(), marine);
    game.take_events();
    int hits = 0, last = marine->getHitPoints();
    std::vector<int> hit_frames;
    step_until(
        game,
        [&] {
            // A drop is counted once per frame, so both blades landing together count as one hit.
            if (marine->getHitPoints() < last) {
                ++hits;
                hit_frames.push_back(game.getFrameCount());
                last = marine->getHitPoints();
            }
            return last == 0;
        },
        1000);
    EXPECT_EQ(hits, expected);
    for (std::size_t i = 1; i < hit_frames.size(); ++i) {
        // Hits must come exactly one weapon cooldown apart, with none skipped or doubled.
        EXPECT_EQ(hit_frames[i] - hit_frames[i - 1], z.groundCooldown()); // one hit per cooldown
    }
    bool destroyed = false;
    for (const auto& e : game.take_events()) {
        destroyed = destroyed || (e.kind == sim::EventKind::Destroy && e.unit == marine);
    }
    EXPECT_TRUE(destroyed);
    // The dead marine leaves the unit set, and one more step leaves the zealot idle with no
    // target.
    EXPECT_EQ(game.getAllUnits().count(marine), 0u);
    game.step();
    EXPECT_TRUE(zealot->isIdle());
    EXPECT_EQ(zealot->getOrderTarget(), nullptr);
}

TEST(CombatTest, ShieldsTakeDamageBeforeHitPointsAndArmourLowersWhatGetsThrough) {
    sim::SimGame game(testsupport::open_map(20, 20, {}), simtest::two_protoss(), testsupport::bare_options());
    Unit* dragoon = game.spawn(game.getPlayer(0), UnitTypes::Protoss_Dragoon, Position(200, 200));
    Unit* zealot = game.spawn(game.getPlayer(1), UnitTypes::Protoss_Zealot, Position(300, 200));
    // The zealot is set to full hit points so any loss below comes from this attack.
    game.set_hit_points(zealot, UnitTypes::Protoss_Zealot.maxHitPoints());
    ASSERT_TRUE(dragoon->attack(zealot));
    int damage = UnitTypes::Protoss_Dragoon.groundDamage();
    int shields = UnitTypes::Protoss_Zealot.maxShields();
    // Hits that the shields absorb whole leave the hit points alone.
    step_until(
        game, [&] { return zealot->getShields() < shields; }, 200);
    EXPECT_EQ(zealot->getHitPoints(), UnitTypes::Protoss_Zealot.maxHitPoints());
    step_until(
        game, [&] { return zealot->getHitPoints() < UnitTypes::Protoss_Zealot.maxHitPoints(); }, 500);
    int through = UnitTypes::Protoss_Zealot.maxHitPoints() - zealot->getHitPoints();
    // The hit that broke the shields passed on its rest less the armour.
    int rest = damage - (shields % damage == 0 ? damage : shields % damage);
    // The bound allows the spill-over plus one more full hit less armour, in case a second hit
    // lands before the check.
    EXPECT_LE(through, std::max(1, rest + damage - UnitTypes::Protoss_Zealot.armor()));
    EXPECT_GE(through, 1);
}

TEST(CombatTest, IdleUnitsFightEnemiesInRangeButNotFarAway) {
    sim::SimGame game(testsupport::open_map(40, 20, {}), simtest::two_protoss(), testsupport::bare_options());
    Unit* guard = game.spawn(game.getPlayer(0), UnitTypes::Protoss_Dragoon, Position(200, 200));
    // The near probe is 100 pixels away and the far one 800. The guard gets no order, so any
    // attack comes from idle targeting.
    Unit* near_enemy = game.spawn(game.getPlayer(1), UnitTypes::Protoss_Probe, Position(300, 200));
    Unit* far_enemy = game.spawn(game.getPlayer(1), UnitTypes::Protoss_Probe, Position(1000, 200));
    step_until(
        game, [&] { return near_enemy->getHitPoints() == 0; }, 1000);
    EXPECT_EQ(near_enemy->getHitPoints(), 0);
    simtest::step_frames(game, 100);
    // After the kill and 100 more frames, the far probe is untouched and the guard is idle again.
    EXPECT_GT(far_enemy->getHitPoints(), 0);
    EXPECT_TRUE(guard->isIdle());
}

TEST(CombatTest, AttackMoveFightsOnTheWayAndEndsIdleAtTheTarget) {
    sim::SimGame game(testsupport::open_map(40, 20, {}), simtest::two_protoss(), testsupport::bare_options());
    Player* me = game.getPlayer(0);
    std::vector<Unit*> zealots;
    for (int i = 0; i < 3; ++i) {
        zealots.push_back(game.spawn(me, UnitTypes::Protoss_Zealot, Position(100, 200 + 30 * i)));
    }
    // The enemy stands on the zealots' line to the target, so the attack-move must fight through
    // it.
    Unit* enemy = game.spawn(game.getPlayer(1), UnitTypes::Protoss_Zealot, Position(600, 230));
    Position target(1100, 230);
    for (Unit* z : zealots) {
        ASSERT_TRUE(z->attack(target));
        EXPECT_TRUE(z->isMoving());
    }
    step_until(
        game,
        [&] {
            for (Unit* z : zealots) {
                // Dead zealots are skipped; the wait ends once every living one is idle.
                if (z->getHitPoints() > 0 && !z->isIdle()) {
                    return false;
                }
            }
            return true;
        },
        3000);
    EXPECT_EQ(enemy->getHitPoints(), 0);
    for (Unit* z : zealots) {
        if (z->getHitPoints() > 0) {
            // Three zealots cannot all stand on the point, so arrival means being within 150
            // pixels.
            EXPECT_LE(z->getDistance(target), 150);
            EXPECT_TRUE(z->isIdle());
        }
    }
}

TEST(CombatTest, BuildingsCanBeDestroyedAndResourcesCannotBeAttacked) {
    sim::SimGame game(testsupport::open_map(20, 20, {}), simtest::two_protoss(), testsupport::bare_options());
    Unit* zealot = game.spawn(game.getPlayer(0), UnitTypes::Protoss_Zealot, Position(100, 100));
    Unit* pylon = game.spawn_building(game.getPlayer(1), UnitTypes::Protoss_Pylon, TilePosition(5, 5));
    Unit* field = game.spawn(game.neutral(), UnitTypes::Resource_Mineral_Field, Position(400, 400));
    game.enableFlag(Flag::CompleteMapInformation);
    // The mineral field is refused as a target, while the enemy pylon is accepted.
    EXPECT_FALSE(zealot->attack(field));
    ASSERT_TRUE(zealot->attack(pylon));
    step_until(
        game, [&] { return pylon->getHitPoints() == 0; }, 3000);
    EXPECT_EQ(pylon->getHitPoints(), 0);
    // Once the pylon is destroyed, its tile is buildable again, so the dead building no longer
    // blocks it.
    EXPECT_TRUE(game.isBuildable(5, 5, true));
}

TEST(CombatTest, GroundWeaponsCannotHitFlyers) {
    sim::SimGame game(testsupport::open_map(20, 20, {}), simtest::two_protoss(), testsupport::bare_options());
    Unit* zealot = game.spawn(game.getPlayer(0), UnitTypes::Protoss_Zealot, Position(100, 100));
    Unit* scout = game.spawn(game.getPlayer(1), UnitTypes::Protoss_Scout, Position(110, 110));
    // The order is refused, and the 50 frames after it show that no idle targeting damages the
    // scout either.
    EXPECT_FALSE(zealot->attack(scout));
    simtest::step_frames(game, 50);
    EXPECT_EQ(scout->getHitPoints(), UnitTypes::Protoss_Scout.maxHitPoints());
}

TEST(CombatTest, UnitsWithoutWeaponsTakeAnAttackMoveAsAMove) {
    sim::SimGame game(testsupport::open_map(20, 20, {}), simtest::two_protoss(), testsupport::bare_options());
    Unit* templar = game.spawn(game.getPlayer(0), UnitTypes::Protoss_High_Templar, Position(100, 100));
    // The templar has no weapon, yet the attack order is accepted and must end idle exactly on the
    // point, as a move would.
    ASSERT_TRUE(templar->attack(Position(400, 300)));
    simtest::step_until(
        game, [&] { return templar->isIdle(); }, 1000);
    EXPECT_EQ(templar->getPosition(), Position(400, 300));
}

} // namespace
