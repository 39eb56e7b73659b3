/*
 * Checks what a newly built SimGame holds and how it answers: players with their starting stock
 * and units, where the seed puts them, neutral resources, the Create events queued for the start
 * units, frame counting, map and path queries, the test hooks that spawn, kill and set state, and
 * the recorded screen output. Each test builds its own game from a map, a list of player specs and
 * options, then reads it back through the BWAPI-style Game, Player and Unit calls.
 */
#include <sim/SimGame.h>

#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "SimTestSupport.h"

namespace {

using namespace BWAPI;
using simtest::test_map;

TEST(GameSetupTest, EachStartHasADepotFourWorkersAndTheStartingStock) {
    sim::SimGame game(test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    // Two specs give players 0 and 1, and the neutral player comes after them, so three in all.
    ASSERT_EQ(game.getPlayers().size(), 3u);
    for (int id = 0; id < 2; ++id) {
        Player* p = game.getPlayer(id);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getID(), id);
        EXPECT_EQ(p->minerals(), 50);
        EXPECT_EQ(p->gas(), 0);
        EXPECT_EQ(p->supplyUsed(), 8);
        // BWAPI counts supply in half units, so 8 used is four workers and 18 total is the depot's
        // nine.
        EXPECT_EQ(p->supplyTotal(), 18);
        // Both starts of open.map are taken, so each player sits on the map's start with its own
        // index.
        EXPECT_EQ(p->getStartLocation(), game.map().start_locations[static_cast<std::size_t>(id)]);
    }
    Player* neutral = game.getPlayer(2);
    ASSERT_NE(neutral, nullptr);
    EXPECT_TRUE(neutral->isNeutral());
    // An ID past the last player gives null rather than failing.
    EXPECT_EQ(game.getPlayer(3), nullptr);
    // self is player 0 and enemy is player 1, in the order of the specs.
    EXPECT_EQ(game.self(), game.getPlayer(0));
    EXPECT_EQ(game.enemy(), game.getPlayer(1));

    int nexuses = 0, probes = 0;
    for (Unit* u : game.self()->getUnits()) {
        nexuses += u->getType() == UnitTypes::Protoss_Nexus;
        probes += u->getType() == UnitTypes::Protoss_Probe;
        // The start units exist complete from frame 0, with nothing left to build.
        EXPECT_TRUE(u->isCompleted());
    }
    EXPECT_EQ(nexuses, 1);
    EXPECT_EQ(probes, 4);
}

// The map's order while every start location is taken; with locations to spare, the seed picks
// them, the same way for the same seed.
TEST(GameSetupTest, TheSeedPlacesThePlayersWhenStartLocationsAreToSpare) {
    // quartet-basin.map has four start locations, enough to leave two spare in the two-player runs
    // below.
    sim::Map four = sim::load_map_file(simtest::map_path("quartet-basin.map"));
    // Builds a fresh game per call, with Protoss players named P0, P1 and so on, and returns each
    // player's start in player order.
    auto starts_of = [&](const sim::Map& map, int players, std::uint64_t seed) {
        std::vector<sim::PlayerSpec> specs;
        for (int i = 0; i < players; ++i) {
            specs.push_back({"P" + std::to_string(i), Races::Protoss});
        }
        sim::GameOptions options;
        options.seed = seed;
        sim::SimGame game(map, specs, options);
        std::vector<TilePosition> starts;
        for (int i = 0; i < players; ++i) {
            starts.push_back(game.getPlayer(i)->getStartLocation());
        }
        return starts;
    };
    // Four players on four starts, or two on two, leave the seed nothing to choose, so the map's
    // order holds for any seed.
    EXPECT_EQ(starts_of(four, 4, 1), four.start_locations);
    sim::Map open = test_map("open.map");
    EXPECT_EQ(starts_of(open, 2, 7), open.start_locations);

    std::set<std::vector<TilePosition>> seen;
    // Every seed must give the same starts on a second run, two different starts, and only starts
    // the map lists.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        std::vector<TilePosition> starts = starts_of(four, 2, seed);
        EXPECT_EQ(starts, starts_of(four, 2, seed));
        EXPECT_NE(starts[0], starts[1]);
        for (TilePosition start : starts) {
            EXPECT_NE(std::find(four.start_locations.begin(), four.start_locations.end(), start),
                      four.start_locations.end());
        }
        seen.insert(starts);
    }
    // Over eight seeds, more than three distinct placements shows that the seed really varies the
    // choice.
    EXPECT_GT(seen.size(), 3u);
}

TEST(GameSetupTest, OtherRacesStartWithTheirOwnDepotAndWorkers) {
    sim::SimGame game(test_map("open.map"), {{"Cy", Races::Terran}, {"Zed", Races::Zerg}},
                      sim::GameOptions{});
    // Under BWAPI rules, getAllUnits covers only what the player can see unless complete map
    // information is on; the flag brings in the other player's units as well.
    game.enableFlag(Flag::CompleteMapInformation);
    // Indexed by player ID, 0 or 1; the neutral player's resources are skipped below.
    std::map<UnitType, int> counts[2];
    for (Unit* u : game.getAllUnits()) {
        if (!u->getPlayer()->isNeutral()) {
            ++counts[u->getPlayer()->getID()][u->getType()];
        }
    }
    EXPECT_EQ(counts[0][UnitTypes::Terran_Command_Center], 1);
    EXPECT_EQ(counts[0][UnitTypes::Terran_SCV], 4);
    EXPECT_EQ(counts[1][UnitTypes::Zerg_Hatchery], 1);
    EXPECT_EQ(counts[1][UnitTypes::Zerg_Drone], 4);
    // Zerg also start with an Overlord, which gives them their supply.
    EXPECT_EQ(counts[1][UnitTypes::Zerg_Overlord], 1);
    for (int id = 0; id < 2; ++id) {
        EXPECT_EQ(game.getPlayer(id)->supplyUsed(), 8);
        EXPECT_EQ(game.getPlayer(id)->minerals(), 50);
        // Only a lower bound is checked, because each race's depot gives a different supply total.
        EXPECT_GT(game.getPlayer(id)->supplyTotal(), 8);
    }
}

TEST(GameSetupTest, ResourcesAreNeutralAliveAndNearTheirStart) {
    sim::SimGame game(test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    // A TilePosition converts to the pixel at its tile's top-left corner.
    Position start(game.self()->getStartLocation());
    int near_fields = 0;
    for (Unit* u : game.getAllUnits()) {
        if (u->getType() == UnitTypes::Resource_Mineral_Field) {
            EXPECT_EQ(u->getPlayer(), game.neutral());
            EXPECT_GE(u->getHitPoints(), 1);
            EXPECT_EQ(u->getResources(), 1500);
            // 320 pixels is ten tiles, and eight fields must lie within that range of player 0's
            // start.
            near_fields += u->getDistance(start) < 320;
        }
    }
    EXPECT_EQ(near_fields, 8);
    auto geysers = game.getStaticGeysers();
    ASSERT_EQ(geysers.size(), 2u);
    EXPECT_EQ((*geysers.begin())->getType(), UnitTypes::Resource_Vespene_Geyser);
}

TEST(GameSetupTest, StartUnitsAreQueuedAsCreateEventsInIdOrder) {
    sim::SimGame game(test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    game.enableFlag(Flag::CompleteMapInformation);
    // take_events drains the queue, so a second call returns nothing new.
    auto events = game.take_events();
    // One Create event per unit in the game, resources included.
    ASSERT_EQ(events.size(), game.getAllUnits().size());
    int last = -1;
    for (const auto& e : events) {
        EXPECT_EQ(e.kind, sim::EventKind::Create);
        // IDs must rise strictly, so the events come in ID order.
        EXPECT_GT(e.unit->getID(), last);
        last = e.unit->getID();
    }
    EXPECT_TRUE(game.take_events().empty());
}

TEST(GameSetupTest, FramesCountUpFromZero) {
    sim::SimGame game(test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    EXPECT_EQ(game.getFrameCount(), 0);
    game.step();
    game.step();
    EXPECT_EQ(game.getFrameCount(), 2);
}

TEST(GameSetupTest, MapQueriesAnswerFromTheMap) {
    sim::SimGame game(test_map("open.map"), simtest::two_protoss(), sim::GameOptions{});
    EXPECT_EQ(game.mapWidth(), 48);
    EXPECT_EQ(game.mapHeight(), 24);
    EXPECT_EQ(game.mapName(), "Test Open Field");
    EXPECT_EQ(game.mapFileName(), "open.map");
    EXPECT_EQ(game.mapHash(), game.map().content_hash());
    EXPECT_EQ(game.getStartLocations().size(), 2u);
    EXPECT_TRUE(game.isBuildable(20, 20));
    // With the third argument true, units count as blockers; tile (6,10) lies under player 0's
    // Nexus, while the bare terrain there is buildable.
    EXPECT_FALSE(game.isBuildable(6, 10, true)); // the Nexus stands there
    EXPECT_TRUE(game.isBuildable(6, 10, false));
    auto on_tile = game.getUnitsOnTile(6, 10);
    ASSERT_EQ(on_tile.size(), 1u);
    EXPECT_EQ((*on_tile.begin())->getType(), UnitTypes::Protoss_Nexus);
    // A tile off the map gives an empty set rather than an error.
    EXPECT_TRUE(game.getUnitsOnTile(-1, 0).empty());
}

TEST(GameSetupTest, ConnectivityFollowsWalkableGround) {
    // island.map has ground linked by walkable tiles, an unreachable piece of land and water
    // between them.
    sim::SimGame game(test_map("island.map"), {{"Ada", Races::Protoss}}, sim::GameOptions{});
    EXPECT_TRUE(game.hasPath(Position(40, 40), Position(500, 400)));
    // Tile (26,8) in pixels, which lies on ground no walkable route reaches from (40,40).
    EXPECT_FALSE(game.hasPath(Position(40, 40), Position(26 * 32, 8 * 32)));
    EXPECT_FALSE(game.hasPath(Position(40, 40), Position(19 * 32, 40))); // water
    // An invalid or unknown position at either end gives no path.
    EXPECT_FALSE(game.hasPath(Position(40, 40), Positions::Invalid));
    EXPECT_FALSE(game.hasPath(Positions::Unknown, Position(40, 40)));
}

TEST(GameSetupTest, TestApiSpawnsKillsAndSetsState) {
    // A bare open map with bare options, so the only units are the ones this test spawns.
    sim::SimGame game(testsupport::open_map(20, 20, {}), simtest::two_protoss(), testsupport::bare_options());
    Player* me = game.getPlayer(0);
    Unit* zealot = game.spawn(me, UnitTypes::Protoss_Zealot, Position(100, 100));
    EXPECT_EQ(zealot->getPosition(), Position(100, 100));
    // A Zealot takes two supply, which BWAPI reports as 4 half units.
    EXPECT_EQ(me->supplyUsed(), 4);
    Unit* pylon = game.spawn_building(me, UnitTypes::Protoss_Pylon, TilePosition(5, 5));
    // A Pylon covers 2 by 2 tiles, so its position is the footprint's centre: 5 * 32 + 32 = 192 on
    // each axis.
    EXPECT_EQ(pylon->getPosition(), Position(5 * 32 + 32, 5 * 32 + 32));
    EXPECT_EQ(pylon->getTilePosition(), TilePosition(5, 5));
    // The Pylon's 8 supply becomes 16 half units, and with no depot it is the whole total.
    EXPECT_EQ(me->supplyTotal(), 16);
    game.set_resources(me, 1000, 300);
    EXPECT_EQ(me->minerals(), 1000);
    EXPECT_EQ(me->gas(), 300);
    game.set_hit_points(zealot, 7);
    EXPECT_EQ(zealot->getHitPoints(), 7);
    game.select({zealot});
    EXPECT_EQ(game.getSelectedUnits().size(), 1u);
    // The earlier queue is drained first, so that the single Destroy below is the kill's only
    // event.
    game.take_events();
    game.kill(zealot);
    // The dead unit's handle still answers queries, but it has left getAllUnits and the selection,
    // and its supply has been freed.
    EXPECT_EQ(zealot->getHitPoints(), 0);
    EXPECT_EQ(zealot->getID(), 0);
    EXPECT_EQ(zealot->getType(), UnitTypes::Protoss_Zealot);
    EXPECT_EQ(game.getAllUnits().count(zealot), 0u);
    EXPECT_TRUE(game.getSelectedUnits().empty());
    EXPECT_EQ(me->supplyUsed(), 0);
    auto events = game.take_events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, sim::EventKind::Destroy);
}

TEST(GameSetupTest, ScreenOutputIsRecorded) {
    sim::SimGame game(testsupport::open_map(8, 8, {}), simtest::two_protoss(), testsupport::bare_options());
    game.printf("hello %d", 5);
    game.sendText("%s", "gg");
    // The format is applied at once, so the draw call below stores the finished text.
    game.drawTextScreen(5, 6, "%s%s: %d", "\x06", "Zealot", 3);
    game.drawLineMap(1, 2, 3, 4, Colors::Green);
    game.drawCircleMap(10, 10, 25, Colors::Green);
    game.drawBoxMap(0, 0, 32, 32, Colors::Green, true);
    // printf goes to printed_lines, sendText to sent_texts, and the four draw calls (text, line,
    // circle, box) go to draw_calls in order.
    ASSERT_EQ(game.printed_lines().size(), 1u);
    EXPECT_EQ(game.printed_lines_from(0).size(), 1u);
    EXPECT_TRUE(game.printed_lines_from(1).empty());
    EXPECT_EQ(game.printed_lines()[0].text, "hello 5");
    EXPECT_EQ(game.printed_lines()[0].frame, 0);
    EXPECT_EQ(game.sent_texts(), std::vector<std::string>{"gg"});
    ASSERT_EQ(game.draw_calls().size(), 4u);
    EXPECT_EQ(game.draw_calls()[0].text, "\x06Zealot: 3");
    // The circle is the third draw call, and its radius 25 is stored in x2.
    EXPECT_EQ(game.draw_calls()[2].x2, 25);
    EXPECT_TRUE(game.draw_calls()[3].solid);
    // One step clears the frame's draw calls, while printed lines are kept.
    game.step();
    EXPECT_TRUE(game.draw_calls().empty());
    EXPECT_EQ(game.printed_lines().size(), 1u);
}

} // namespace
