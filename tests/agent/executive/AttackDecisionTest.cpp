/*
 * Tests of how the executive decides whether to carry out an ATTACK plan item. An attack is held
 * while an enemy unit stands at a base, or while the own combat units cannot beat the enemy army
 * seen so far. A held attack is looked at again every 24 frames. Units handed back from an attack
 * rally at home and then join the next attack. attack_now puts in one item and runs one update,
 * next_look steps whole frames until the next look, and attacks_in counts the attackBase spawns
 * among the messages.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ExecutiveFixture.h"
#include "executive/AttackDecision.h"

using namespace executive_test;
using BWAPI::Unit;
using testsupport::item_of;
using vorn::Message;
using vorn::MyUnitGroup;
using vorn::PlanItem;
using vorn::WorldState;
namespace UnitTypes = BWAPI::UnitTypes;

namespace {

struct AttackDecision : ExecutiveGame {
    // Replaces the executor's items with this single ATTACK item and runs one update, so the
    // result holds only what that update sent down.
    std::vector<Message> attack_now(int id) {
        executive.executor.set_items({item_of(PlanItem::ATTACK, id)});
        executive.update();
        return sent_down();
    }
    // Frames go by until the executive has looked at its held attack once more.
    std::vector<Message> next_look() {
        std::vector<Message> messages;
        // A do-while, so at least one frame is stepped: starting on frame 24 it runs on to 48
        // rather than stopping at once.
        do {
            tiny.game.step();
            executive.update();
            // Messages from every intermediate update are kept, not only those of the last frame.
            for (const Message& message : sent_down()) {
                messages.push_back(message);
            }
        } while (tiny.game.getFrameCount() % 24 != 0);
        return messages;
    }
    static int attacks_in(const std::vector<Message>& messages) {
        int count = 0;
        for (const Message& message : spawns(messages)) {
            // Only SpawnBehaviour messages are counted, and of these only attackBase ones;
            // GiveUnits and rally spawns add nothing.
            count += message.get_string("behaviour") == "attackBase" ? 1 : 0;
        }
        return count;
    }
};

TEST_F(AttackDecision, NoAttackLeavesWhileABaseIsAttackedItGoesOnceTheBaseIsSafe) {
    start_harvesting();
    own(UnitTypes::Protoss_Zealot, 20, 20);
    // This enemy Zealot stands next to the own Nexus, so the base counts as attacked.
    Unit* raider = tiny.unit_on_tile(tiny.them(), UnitTypes::Protoss_Zealot, 12, 16); // by the Nexus
    EXPECT_EQ(attacks_in(attack_now(1)), 0);
    EXPECT_TRUE(testsupport::contains(testsupport::agent_log_messages(dir),
                                      "ATTACK: attack 1 held, a base is attacked"));
    // The item leaves the executor at once, so the retry can only come from held_attack.
    EXPECT_TRUE(executive.executor.items().empty()) << "the item is carried out: it waits as the held attack";
    EXPECT_EQ(attacks_in(next_look()), 0);

    tiny.game.kill(raider);
    // Killing the unit alone does not clear the threat; the world state forgets the raider only
    // through enemy_destroyed.
    WorldState::instance().enemy_destroyed(raider); // as the module passes the death on
    const std::vector<Message> messages = next_look();
    ASSERT_EQ(attacks_in(messages), 1);
    EXPECT_EQ(spawns(messages)[0].get_as<int>("behaviourId"), 1);
    // -1 marks that no attack is held any more.
    EXPECT_EQ(executive.held_attack, -1);
}

TEST_F(AttackDecision, AnArmyTooWeakForTheEnemyItHasSeenWaitsUntilItCanWin) {
    start_harvesting();
    own(UnitTypes::Protoss_Zealot, 20, 20);
    MyUnitGroup seen;
    for (int y = 30; y < 34; ++y) {
        seen.add(tiny.unit_on_tile(tiny.them(), UnitTypes::Protoss_Dragoon, 55, y)); // in their base
    }
    WorldState::instance().enemy_seen(seen, 10);
    // Guards the premise: one Zealot cannot beat the four Dragoons seen.
    ASSERT_FALSE(vorn::can_win(WorldState::all_units().mine().combat_units()));
    EXPECT_EQ(attacks_in(attack_now(1)), 0);
    EXPECT_TRUE(testsupport::contains(testsupport::agent_log_messages(dir),
                                      "ATTACK: attack 1 held, too few units for the enemy's army"));

    for (int y = 20; y < 26; ++y) {
        own(UnitTypes::Protoss_Zealot, 22, y);
    }
    const std::vector<Message> messages = next_look();
    ASSERT_EQ(attacks_in(messages), 1);
    // Seven is the first Zealot plus the six added at y 20 to 25.
    EXPECT_EQ(spawns(messages)[0].get_as<MyUnitGroup>("unit").size(), 7u);
}

TEST_F(AttackDecision, TheArmysMakeUpCountsAgainstWhatTheEnemyFields) {
    start_harvesting();
    MyUnitGroup seen;
    for (int y = 30; y < 34; ++y) {
        seen.add(tiny.unit_on_tile(tiny.them(), UnitTypes::Protoss_Dragoon, 55, y));
    }
    WorldState::instance().enemy_seen(seen, 10);
    MyUnitGroup zealots;
    MyUnitGroup dragoons;
    for (int y = 20; y < 25; ++y) {
        zealots.add(own(UnitTypes::Protoss_Zealot, 20, y));
        dragoons.add(own(UnitTypes::Protoss_Dragoon, 22, y));
    }
    // Both groups have five units, so the outcome turns on the unit type alone.
    EXPECT_TRUE(vorn::can_win(zealots)) << "five Zealots beat four Dragoons by the margin";
    EXPECT_FALSE(vorn::can_win(dragoons)) << "five Dragoons do not";
}

TEST_F(AttackDecision, AFewNewUnitsDoNotWalkAloneToAnAttackUnderWay) {
    start_harvesting();
    for (int y = 20; y < 28; ++y) {
        own(UnitTypes::Protoss_Zealot, 20, y);
    }
    MyUnitGroup seen;
    for (int y = 30; y < 34; ++y) {
        seen.add(tiny.unit_on_tile(tiny.them(), UnitTypes::Protoss_Dragoon, 55, y));
    }
    WorldState::instance().enemy_seen(seen, 10);
    // Eight Zealots beat the four Dragoons, so attack 1 goes at once.
    ASSERT_EQ(attacks_in(attack_now(1)), 1);

    own(UnitTypes::Protoss_Zealot, 22, 20);
    const std::vector<Message> messages = attack_now(2);
    EXPECT_TRUE(messages.empty()) << "one Zealot could not beat what the army has seen";
    // The lone newcomer makes attack 2 wait instead of joining attack 1.
    EXPECT_EQ(executive.held_attack, 2);
}

TEST_F(AttackDecision, FightersHandedBackWaitAtHomeAndGoWithTheArmyAgain) {
    start_harvesting();
    Unit* zealot = own(UnitTypes::Protoss_Zealot, 20, 20);
    // With no enemy seen, a single Zealot is enough to attack.
    ASSERT_EQ(attacks_in(attack_now(1)), 1);
    ASSERT_TRUE(executive.attackers.contains(zealot));

    Message released = message_of(vorn::UnitsReleased);
    released.set("units", MyUnitGroup(zealot));
    from_below(released);
    // After the release, an update must run before the rally order is sent.
    executive.update();
    const std::vector<Message> rally = spawns(sent_down());
    ASSERT_EQ(rally.size(), 1u);
    EXPECT_EQ(rally[0].get_string("behaviour"), "moveto");
    EXPECT_EQ(rally[0].get_as<BWAPI::Position>("position"), vorn::Executive::rally_point());
    EXPECT_FALSE(executive.attackers.contains(zealot));

    const std::vector<Message> join = attack_now(2);
    ASSERT_EQ(join.size(), 2u);
    // The first of the two messages is not checked here; the second hands the Zealot to the attack
    // already running.
    EXPECT_EQ(join[1].id, vorn::GiveUnits) << "it joins the attack under way";
}

} // namespace
