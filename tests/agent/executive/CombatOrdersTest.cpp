/*
 * Tests of the first orders the executive gives to units as they complete. Combat units get a
 * WithdrawUnits and a moveto spawn to the rally point. That point is the start location until BWTA
 * has analysed the map, then the home region's chokepoint. Two new High Templars merge into an
 * Archon instead of rallying, and a new Reaver trains Scarabs when enough minerals are free. On
 * the analysed two_rooms map, an EXPAND item builds a Nexus at the other base location.
 * expect_rally and expect_archon check the message pairs these orders produce.
 */
#include "executive/Executive.h"

#include <BWTA.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "ExecutiveFixture.h"
#include "support/Reserve.h"

using namespace vorn;
using namespace executive_test;
using namespace testsupport;
using BWAPI::Position;
using BWAPI::TilePosition;
using BWAPI::Unit;
namespace UnitTypes = BWAPI::UnitTypes;

namespace {

// Exactly two messages in this order; the spawn's behaviourId of -1 marks it as belonging to no
// plan item.
void expect_rally(const std::vector<Message>& messages, const std::vector<Unit*>& units, Position at) {
    ASSERT_EQ(ids_of(messages), (std::vector<int>{WithdrawUnits, SpawnBehaviour}));
    EXPECT_EQ(messages[0].get_as<MyUnitGroup>("unit").units, units);
    EXPECT_EQ(messages[1].get_as<int>("behaviourId"), -1);
    EXPECT_EQ(messages[1].get_string("behaviour"), "moveto");
    EXPECT_EQ(messages[1].get_as<Position>("position"), at);
    EXPECT_EQ(messages[1].get_as<MyUnitGroup>("unit").units, units);
}

void expect_archon(const Message& withdraw, const Message& spawn, const std::vector<Unit*>& pair) {
    EXPECT_EQ(withdraw.id, WithdrawUnits);
    EXPECT_EQ(withdraw.get_as<MyUnitGroup>("unit").units, pair);
    EXPECT_EQ(spawn.id, SpawnBehaviour);
    EXPECT_EQ(spawn.get_as<int>("behaviourId"), -1);
    EXPECT_EQ(spawn.get_string("behaviour"), "archon");
    EXPECT_EQ(spawn.get_as<MyUnitGroup>("unit").units, pair);
}

struct CombatOrders : ExecutiveGame {
    // The pixel centre of the own start tile, used as the rally point before any terrain analysis.
    Position home() const { return Position(tiny.me()->getStartLocation()); }
};

TEST_F(CombatOrders, NewCombatUnitsRallyAtTheStartWhileTheTerrainIsUnknown) {
    start_harvesting();
    // completing adds each unit to incomplete, so the next update finds it complete and gives it
    // its first order.
    Unit* zealot = completing(UnitTypes::Protoss_Zealot, 20, 20);
    Unit* dragoon = completing(UnitTypes::Protoss_Dragoon, 21, 20);
    Unit* probe = completing(UnitTypes::Protoss_Probe, 22, 20);
    executive.update();
    std::vector<Message> messages = sent_down();
    ASSERT_EQ(messages.size(), 3u);
    // The Probe's GiveUnits comes first; it is removed so that what remains is the rally of the
    // two fighters.
    EXPECT_EQ(messages[0].id, GiveUnits) << "the probe goes harvesting";
    EXPECT_EQ(messages[0].get_as<MyUnitGroup>("units").units, std::vector<Unit*>{probe});
    messages.erase(messages.begin());
    expect_rally(messages, {zealot, dragoon}, home());

    executive.update();
    // A second update sends nothing, so the first order is not repeated.
    EXPECT_TRUE(sent_down().empty()) << "a unit gets its first order once";
}

TEST_F(CombatOrders, TwoNewHighTemplarsMergeIntoAnArchon) {
    start_harvesting();
    Unit* first = completing(UnitTypes::Protoss_High_Templar, 20, 20);
    executive.update();
    expect_rally(sent_down(), {first}, home());
    // A lone Templar both rallies and raises the count that the next one pairs with.
    EXPECT_EQ(executive.templar_count, 1);

    Unit* second = completing(UnitTypes::Protoss_High_Templar, 22, 20);
    // The asserted count of two shows that the Zealot completing in the same update gets no rally.
    completing(UnitTypes::Protoss_Zealot, 24, 20); // completes with it: no order from here
    executive.update();
    const std::vector<Message> messages = sent_down();
    ASSERT_EQ(messages.size(), 2u) << "no rally after a pairing";
    expect_archon(messages[0], messages[1], {first, second});
    EXPECT_EQ(executive.templar_count, 0);
    const std::vector<std::string> log = agent_log_messages(dir);
    // Both log lines name the second Templar as "our id"; as the second line shows, the scan also
    // meets the new Templar itself.
    EXPECT_TRUE(contains(log, "found a high templar id is " + std::to_string(first->getID()) +
                                  ", our id is " + std::to_string(second->getID())));
    EXPECT_TRUE(contains(log, "found a high templar id is " + std::to_string(second->getID()) +
                                  ", our id is " + std::to_string(second->getID())));
}

TEST_F(CombatOrders, ANewHighTemplarPairsWithEveryOtherTemplarOfTheArmy) {
    start_harvesting();
    std::vector<Unit*> army;
    for (int i = 0; i < 3; ++i) {
        army.push_back(own(UnitTypes::Protoss_High_Templar, 20 + 2 * i, 20));
    }
    tiny.unit_on_tile(tiny.them(), UnitTypes::Protoss_High_Templar, 40, 40); // not in the own army
    // A count of one is enough for a new Templar to pair. It then pairs with each own Templar,
    // three here, and never with the enemy one: 3 pairs give 6 messages.
    executive.templar_count = 1;
    Unit* fresh = completing(UnitTypes::Protoss_High_Templar, 30, 20);
    executive.update();
    const std::vector<Message> messages = sent_down();
    ASSERT_EQ(messages.size(), 6u);
    for (size_t i = 0; i < army.size(); ++i) {
        expect_archon(messages[2 * i], messages[2 * i + 1], {army[i], fresh});
    }
}

TEST_F(CombatOrders, ANewReaverGetsTwoScarabsWhenMoreThanFiftyMineralsAreFree) {
    struct Case {
        int minerals;
        int reserved;
        long scarabs;
    } cases[] = {{51, 0, 2}, {50, 0, 0}, {100, 50, 0}, {151, 100, 2}};
    start_harvesting();
    for (const Case& c : cases) {
        tiny.game.set_resources(tiny.me(), c.minerals, 0);
        testsupport::set_reserved(c.reserved, 0);
        Unit* reaver = completing(UnitTypes::Protoss_Reaver, 20, 20);
        // Only commands issued after this point count, so a Reaver from an earlier case does not
        // add its Scarabs.
        const size_t commands_before = tiny.game.command_log().size();
        executive.update();
        const std::deque<sim::Command>& log = tiny.game.command_log();
        const long scarabs = std::count_if(
            log.begin() + static_cast<long>(commands_before), log.end(), [&](const sim::Command& command) {
                return command.kind == sim::CommandKind::Train && command.unit == reaver->getID() &&
                       command.type == UnitTypes::Protoss_Scarab.getID();
            });
        EXPECT_EQ(scarabs, c.scarabs) << c.minerals << " minerals, " << c.reserved << " reserved";
        // The Reaver rallies whether it got Scarabs or not.
        expect_rally(sent_down(), {reaver}, home());
    }
}

// Two rooms joined by a corridor, a base in each: the analysis finds a chokepoint in the
// corridor and two base locations.
sim::Map two_rooms() {
    sim::Map map = testsupport::open_map(64, 40);
    map.name = "Two Rooms";
    map.file_name = "two-rooms.map";
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            // Rooms span x 1..26 and 37..62 with y 1..38. The corridor spans x 27..36 with y
            // 18..21; it is walkable but not buildable.
            const bool room = y >= 1 && y <= 38 && ((x >= 1 && x <= 26) || (x >= 37 && x <= 62));
            const bool corridor = x >= 27 && x <= 36 && y >= 18 && y <= 21;
            map.walkable[static_cast<size_t>(y * map.width + x)] = room || corridor;
            map.buildable[static_cast<size_t>(y * map.width + x)] = room;
        }
    }
    map.start_locations = {TilePosition(10, 19), TilePosition(50, 19)};
    // Six mineral fields per base, at x 3 and x 59, for y 15 to 25 in steps of 2.
    for (int y = 15; y <= 25; y += 2) {
        map.minerals.push_back({TilePosition(3, y), 1500});
        map.minerals.push_back({TilePosition(59, y), 1500});
    }
    return map;
}

struct AnalysedRooms : ::testing::Test, ExecutiveWorld {
    AnalysedRooms() : ExecutiveWorld(two_rooms()) {}
};

TEST_F(AnalysedRooms, TheRallyIsTheHomeChokepointAndAnExpansionBuildsANexusAtTheNextBase) {
    start_harvesting();
    Unit* zealot = completing(UnitTypes::Protoss_Zealot, 20, 20);
    executive.update();
    // The same map before BWTA::analyze still rallies at the start location.
    expect_rally(sent_down(), {zealot}, Position(tiny.me()->getStartLocation())); // before the analysis

    BWTA::analyze();
    ASSERT_TRUE(BWTA::isAnalyzed());
    const BWTA::Region* home = BWTA::getRegion(tiny.me()->getStartLocation());
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(home->getChokepoints().size(), 1u);
    const Position choke = (*home->getChokepoints().begin())->getCenter();
    // Between 26*32=832 and 37*32=1184 pixels, the chokepoint lies inside the corridor.
    EXPECT_GT(choke.x(), 26 * 32);
    EXPECT_LT(choke.x(), 37 * 32);
    Unit* dragoon = completing(UnitTypes::Protoss_Dragoon, 21, 20);
    executive.update();
    expect_rally(sent_down(), {dragoon}, choke);

    ASSERT_EQ(BWTA::getBaseLocations().size(), 2u);
    Position other_base;
    for (const BWTA::BaseLocation* base : BWTA::getBaseLocations()) {
        if (base->getRegion() != home) {
            other_base = base->getPosition();
        }
    }
    tiny.game.set_resources(tiny.me(), 400, 0);
    // DEFEND 31 waits for EXPAND 30; 400 minerals pay for the Nexus.
    executive.executor.set_items({item_of(PlanItem::EXPAND, 30), item_of(PlanItem::DEFEND, 31, 30)});
    executive.update();
    const Message build = spawns(sent_down()).at(0);
    EXPECT_EQ(build.get_string("behaviour"), "build");
    EXPECT_EQ(build.get_as<int>("behaviourId"), 30);
    EXPECT_EQ(build.get_as<BWAPI::UnitType>("type"), UnitTypes::Protoss_Nexus);
    EXPECT_EQ(build.get_as<Position>("location"), other_base);
    // The Nexus's minerals stay reserved after its build is sent.
    EXPECT_EQ(WorldState::instance().reserved_minerals(), 400);
    // Dispatching item 30 frees DEFEND 31 from waiting on it.
    EXPECT_EQ(executive.executor.items().at(0).waits_for, -1) << "released at dispatch";
}

} // namespace
