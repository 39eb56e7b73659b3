// The analysis of the shipped maps, read through the host as a plug-in reads them.
#include <gtest/gtest.h>

#include <future>
#include <sstream>
#include <thread>

#include <BWTA.h>
#include <BWTA/Testing.h>
#include <sim/SimGame.h>

namespace {

std::string map_path(const std::string& name) {
    // Names are relative to the maps folder: "test/open.map" becomes
    // "<source>/maps/test/open.map".
    return std::string(PROJECT_SOURCE_DIR_PATH) + "/maps/" + name;
}

// A game on the map with the terrain read and analysed.
class AnalysedMap {
public:
    // Two players, "one" and "two", join the game. BWAPI::Broodwar is set before readMap, which
    // reads the terrain through the game; the analysis then runs to the end inside the
    // constructor.
    explicit AnalysedMap(const std::string& name)
        : game_(sim::load_map_file(map_path(name)), {{"one"}, {"two"}}, {}) {
        BWAPI::Broodwar = &game_;
        BWTA::readMap();
        BWTA::analyze();
    }
    // The global pointer is cleared so it never outlives game_.
    ~AnalysedMap() { BWAPI::Broodwar = nullptr; }
    sim::SimGame& game() { return game_; }

private:
    sim::SimGame game_;
};

BWTA::BaseLocation* base_at(BWAPI::TilePosition tile) {
    // Linear search by exact tile; nullptr if no base stands there.
    for (BWTA::BaseLocation* base : BWTA::getBaseLocations()) {
        if (base->getTilePosition() == tile) {
            return base;
        }
    }
    return nullptr;
}

struct Expected {
    const char* map;
    std::size_t bases;
    std::size_t starts;
    int regions; // -1: not checked
    // Compared only when regions is not -1.
    int chokepoints;
};

// For the two full maps only the base and start counts are fixed; the test maps also fix region
// and chokepoint counts.
const Expected kMaps[] = {
    {"cinder-ford.map", 8, 2, -1, -1}, {"quartet-basin.map", 8, 4, -1, -1}, {"test/open.map", 2, 2, 1, 0},
    {"test/island.map", 2, 1, 2, 0},   {"test/wall.map", 0, 0, 2, 1},       {"test/corridor.map", 0, 0, 1, 0},
};

// Maps whose mains stand on high ground with one ramp each.
const char* const kMapsWithRamps[] = {"cinder-ford.map", "quartet-basin.map"};

TEST(ShippedMaps, EachMapHasItsBaseLocationsRegionsAndChokepoints) {
    for (const Expected& e : kMaps) {
        AnalysedMap map(e.map);
        ASSERT_TRUE(BWTA::isAnalyzed()) << e.map;
        EXPECT_EQ(BWTA::getBaseLocations().size(), e.bases) << e.map;
        EXPECT_EQ(BWTA::getStartLocations().size(), e.starts) << e.map;
        if (e.regions >= 0) {
            EXPECT_EQ(BWTA::getRegions().size(), static_cast<std::size_t>(e.regions)) << e.map;
            EXPECT_EQ(BWTA::getChokepoints().size(), static_cast<std::size_t>(e.chokepoints)) << e.map;
        }
    }
}

// A walkable slope between levels: walkable, not buildable, above the lowest level.
bool is_ramp(const sim::Map& map, int x, int y) {
    return map.is_walkable(x, y) && !map.is_buildable(x, y) && map.level(x, y) > 0;
}

bool near_ramp(const sim::Map& map, BWAPI::Position p) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (is_ramp(map, p.x() / 32 + dx, p.y() / 32 + dy)) {
                return true;
            }
        }
    }
    return false;
}

TEST(ShippedMaps, EachMainIsOneRegionWithOneChokepointAtItsRamp) {
    for (const char* name : kMapsWithRamps) {
        AnalysedMap map(name);
        const sim::Map& terrain = map.game().map();
        for (const BWTA::BaseLocation* start : BWTA::getStartLocations()) {
            const BWTA::Region* main = BWTA::getRegion(start->getTilePosition());
            ASSERT_NE(main, nullptr) << name;
            EXPECT_EQ(main, start->getRegion()) << name;
            // The whole plateau around the start lies in the main's region.
            const int level = terrain.level(start->getTilePosition().x(), start->getTilePosition().y());
            for (int y = 0; y < terrain.height; ++y) {
                for (int x = 0; x < terrain.width; ++x) {
                    if (terrain.is_walkable(x, y) && terrain.level(x, y) == level &&
                        BWTA::getRegion(BWAPI::TilePosition(x, y)) != main &&
                        BWAPI::TilePosition(x, y).getDistance(start->getTilePosition()) < 12) {
                        ADD_FAILURE() << name << ": tile " << x << "," << y << " left out of the main";
                    }
                }
            }
            ASSERT_EQ(main->getChokepoints().size(), 1u) << name;
            const BWTA::Chokepoint* ramp = *main->getChokepoints().begin();
            EXPECT_TRUE(near_ramp(terrain, ramp->getCenter()))
                << name << ": chokepoint at " << ramp->getCenter().x() << "," << ramp->getCenter().y();
            // The region on the other side of the ramp must stand lower than the main.
            const BWTA::Region* below =
                ramp->getRegions().first == main ? ramp->getRegions().second : ramp->getRegions().first;
            EXPECT_LT(below->getGroundLevel(), main->getGroundLevel()) << name;
        }
    }
}

TEST(ShippedMaps, GroundPathsJoinTheMains) {
    for (const char* name : kMapsWithRamps) {
        AnalysedMap map(name);
        for (const BWTA::BaseLocation* a : BWTA::getStartLocations()) {
            for (const BWTA::BaseLocation* b : BWTA::getStartLocations()) {
                // Every pair is checked, each start with itself included.
                EXPECT_TRUE(a->getPosition().hasPath(b->getPosition())) << name;
                EXPECT_TRUE(a->getRegion()->isReachable(b->getRegion())) << name;
            }
            EXPECT_FALSE(a->isIsland()) << name;
        }
    }
}

TEST(ShippedMaps, EveryStartLocationIsABaseLocationAndOtherSitesAcceptADepot) {
    for (const Expected& e : kMaps) {
        AnalysedMap map(e.map);
        // The starts come from the game itself, and each must match a base location on exactly the
        // same tile.
        const std::set<BWAPI::TilePosition> starts = map.game().getStartLocations();
        EXPECT_EQ(BWTA::getStartLocations().size(), starts.size()) << e.map;
        for (const BWAPI::TilePosition& start : starts) {
            const BWTA::BaseLocation* base = base_at(start);
            ASSERT_NE(base, nullptr) << e.map;
            EXPECT_TRUE(base->isStartLocation());
            EXPECT_EQ(BWTA::getStartLocations().count(const_cast<BWTA::BaseLocation*>(base)), 1u);
        }
        for (const BWTA::BaseLocation* base : BWTA::getBaseLocations()) {
            if (!base->isStartLocation()) {
                // The base's pixel position is turned back into a tile, and a Nexus must be
                // placeable there with no builder given.
                EXPECT_TRUE(map.game().canBuildHere(nullptr, BWAPI::TilePosition(base->getPosition()),
                                                    BWAPI::UnitTypes::Protoss_Nexus))
                    << e.map << " base " << base->getID();
            }
        }
    }
}

TEST(ShippedMaps, NoGroundPathLeadsToAnIsland) {
    AnalysedMap map("test/island.map");
    const BWTA::BaseLocation* start = *BWTA::getStartLocations().begin();
    const BWTA::BaseLocation* island = nullptr;
    for (const BWTA::BaseLocation* base : BWTA::getBaseLocations()) {
        // The island's base is found by isIsland; the start, with a ground path to the rest, is
        // not one.
        if (base->isIsland()) {
            island = base;
        }
    }
    ASSERT_NE(island, nullptr);
    EXPECT_FALSE(start->getPosition().hasPath(island->getPosition()));
    EXPECT_FALSE(start->getRegion()->isReachable(island->getRegion()));
    EXPECT_FALSE(start->isIsland());
}

TEST(ShippedMaps, SentinelsHaveNoRegion) {
    AnalysedMap map("test/open.map");
    ASSERT_FALSE(BWTA::getRegions().empty());
    for (BWAPI::Position p : {BWAPI::Positions::Invalid, BWAPI::Positions::None, BWAPI::Positions::Unknown}) {
        EXPECT_EQ(BWTA::getRegion(p), nullptr);
    }
    for (BWAPI::TilePosition t :
         {BWAPI::TilePositions::Invalid, BWAPI::TilePositions::None, BWAPI::TilePositions::Unknown}) {
        EXPECT_EQ(BWTA::getRegion(t), nullptr);
        // A sentinel tile turned into a pixel position has no region either.
        EXPECT_EQ(BWTA::getRegion(BWAPI::Position(t)), nullptr);
    }
}

TEST(ShippedMaps, QueriesDuringAnAnalysisOnAnotherThreadAnswerEmptyUntilItEnds) {
    sim::SimGame game(sim::load_map_file(map_path("test/wall.map")), {{"one"}, {"two"}}, {});
    BWAPI::Broodwar = &game;
    std::promise<void> entered, release;
    std::shared_future<void> released = release.get_future().share();
    // entered is captured by reference, which holds because it lives until the analysis thread is
    // joined below.
    BWTA::testing::set_before_publish_hook([&entered, released] {
        entered.set_value();
        released.wait();
    });
    BWTA::readMap();
    std::thread analysis([] { BWTA::analyze(); });
    entered.get_future().wait();

    EXPECT_FALSE(BWTA::isAnalyzed());
    EXPECT_TRUE(BWTA::getRegions().empty());
    EXPECT_TRUE(BWTA::getChokepoints().empty());
    EXPECT_EQ(BWTA::getRegion(BWAPI::TilePosition(2, 2)), nullptr);
    // The game can step while the analysis is held.
    game.step(); // the game goes on meanwhile

    release.set_value();
    analysis.join();
    // The hook is cleared after the join, so later tests publish without stopping.
    BWTA::testing::set_before_publish_hook(nullptr);
    EXPECT_EQ(BWTA::getRegions().size(), 2u);
    EXPECT_NE(BWTA::getRegion(BWAPI::TilePosition(2, 2)), nullptr);
    BWAPI::Broodwar = nullptr;
}

TEST(ShippedMaps, TheReportListsBasesRegionsAndChokepoints) {
    AnalysedMap map("test/wall.map");
    std::ostringstream out;
    BWTA::describe_analysis(out);
    const std::string report = out.str();
    // The wall map is 24x16 tiles; the report also carries a timing in ms, the three counts, and
    // the chokepoint list right after its count line.
    EXPECT_NE(report.find("Map: Test Wall (wall.map), 24x16 tiles"), std::string::npos) << report;
    EXPECT_NE(report.find(" ms ("), std::string::npos) << report;
    EXPECT_NE(report.find("Base locations: 0"), std::string::npos) << report;
    EXPECT_NE(report.find("Regions: 2"), std::string::npos) << report;
    EXPECT_NE(report.find("Chokepoints: 1\n  chokepoint 0: centre ("), std::string::npos) << report;
}

} // namespace
