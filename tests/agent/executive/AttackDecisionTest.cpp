#include <gtest/gtest.h>

#include <vector>

#include "ExecutiveFixture.h"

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
    std::vector<Message> attack_now(int id) {
        executive.executor.items = {item_of(PlanItem::ATTACK, id)};
        executive.update();
        return sent_down();
    }
    // Frames go by until the executive has looked at its held attack once more.
    std::vector<Message> next_look() {
        std::vector<Message> messages;
        do {
            tiny.game.step();
            executive.update();
            for (const Message& message : sent_down()) {
                messages.push_back(message);
            }
        } while (tiny.game.getFrameCount() % 24 != 0);
        return messages;
    }
    static int attacks_in(const std::vector<Message>& messages) {
        int count = 0;
        for (const Message& message : spawns(messages)) {
            count += message.get_string("behaviour") == "attackBase" ? 1 : 0;
        }
        return count;
    }
};

TEST_F(AttackDecision, NoAttackLeavesWhileABaseIsAttackedItGoesOnceTheBaseIsSafe) {
    start_harvesting();
    own(UnitTypes::Protoss_Zealot, 20, 20);
    Unit* raider = tiny.unit_on_tile(tiny.them(), UnitTypes::Protoss_Zealot, 12, 16); // by the Nexus
    EXPECT_EQ(attacks_in(attack_now(1)), 0);
    EXPECT_TRUE(testsupport::contains(testsupport::agent_log_messages(dir), "ATTACK: attack 1 held, a base is attacked"));
    EXPECT_TRUE(executive.executor.items.empty()) << "the item is carried out: it waits as the held attack";
    EXPECT_EQ(attacks_in(next_look()), 0);

    tiny.game.kill(raider);
    const std::vector<Message> messages = next_look();
    ASSERT_EQ(attacks_in(messages), 1);
    EXPECT_EQ(spawns(messages)[0].get_as<int>("behaviourId"), 1);
    EXPECT_EQ(executive.held_attack, -1);
}

TEST_F(AttackDecision, FightersHandedBackWaitAtHomeAndGoWithTheArmyAgain) {
    start_harvesting();
    Unit* zealot = own(UnitTypes::Protoss_Zealot, 20, 20);
    ASSERT_EQ(attacks_in(attack_now(1)), 1);
    ASSERT_TRUE(executive.attackers.contains(zealot));

    Message released = message_of(vorn::UnitsReleased);
    released.set("units", MyUnitGroup(zealot));
    from_below(released);
    executive.update();
    const std::vector<Message> rally = spawns(sent_down());
    ASSERT_EQ(rally.size(), 1u);
    EXPECT_EQ(rally[0].get_string("behaviour"), "moveto");
    EXPECT_EQ(rally[0].get_as<BWAPI::Position>("position"), vorn::Executive::rally_point());
    EXPECT_FALSE(executive.attackers.contains(zealot));

    const std::vector<Message> join = attack_now(2);
    ASSERT_EQ(join.size(), 2u);
    EXPECT_EQ(join[1].id, vorn::GiveUnits) << "it joins the attack under way";
}

} // namespace
