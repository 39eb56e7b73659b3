/*
 * Tests how a map handed to the Registry becomes visible through the BWTA query functions.
 * Registry::instance().load takes a map snapshot, options and optionally the game's
 * background-work token; BWTA::analyze computes the analysis and publishes it, and every query
 * answers empty until that moment. HeldAnalysis uses the before-publish test hook to stop an
 * analysis on another thread just before it publishes, so a test can query, or load another map,
 * in that window. WorkToken records when the token is dropped and whether a result was published
 * by then. Because the Registry singleton and BWTA's published state are shared by all tests, each
 * test loads or unloads the map it needs before it queries.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <BWTA.h>
#include <BWTA/Testing.h>

#include "Analyzer.h"
#include "Cache.h"
#include "Canvas.h"
#include "Registry.h"

namespace {

using terrain::Registry;
using terrain_test::Canvas;

// Two rooms joined by a corridor, with a start location and its minerals in the left one.
terrain::MapSnapshot rooms_map() {
    // Rooms over x 1..20 and x 29..48 (y 1..20), joined by a corridor over x 21..28, rows 10..12;
    // the start is at tile (8, 12) with six minerals on row 4. Its hash differs from field_map's.
    Canvas canvas(50, 22, "aaaa1111");
    canvas.ground(1, 1, 21, 21).ground(29, 1, 49, 21).ground(21, 10, 29, 13).start(8, 12);
    for (int x = 4; x <= 14; x += 2) {
        canvas.mineral(x, 4);
    }
    return canvas.map();
}

// One open field.
terrain::MapSnapshot field_map() {
    // The whole 30x30 map is walkable, with no start or minerals: one region and no chokepoint.
    Canvas canvas(30, 30, "bbbb2222");
    canvas.ground(0, 0, 30, 30);
    return canvas.map();
}

void expect_nothing_published() {
    EXPECT_FALSE(BWTA::isAnalyzed());
    EXPECT_TRUE(BWTA::getBaseLocations().empty());
    EXPECT_TRUE(BWTA::getStartLocations().empty());
    EXPECT_TRUE(BWTA::getRegions().empty());
    EXPECT_TRUE(BWTA::getChokepoints().empty());
    // TilePosition(10, 10) and Position(320, 320) are the same tile (320 / 32 = 10), inside the
    // left room of rooms_map, so both have a region once an analysis is published.
    EXPECT_EQ(BWTA::getRegion(BWAPI::TilePosition(10, 10)), nullptr);
    EXPECT_EQ(BWTA::getRegion(BWAPI::Position(320, 320)), nullptr);
    EXPECT_EQ(BWTA::getStartLocation(nullptr), nullptr);
}

// Holds the next analysis just before it publishes, until released.
class HeldAnalysis {
public:
    HeldAnalysis() {
        // The release future is shared and captured by value into the hook; entered_ is reached
        // through this, so the object must outlive the analysis it holds.
        auto release = release_.get_future().share();
        // The hook runs on the analysis thread: it signals entered_ and then blocks there until
        // release() is called. A std::promise can be satisfied only once, so one object covers one
        // analysis.
        BWTA::testing::set_before_publish_hook([this, release] {
            entered_.set_value();
            release.wait();
        });
    }
    // Removing the hook lets later analyses publish without stopping.
    ~HeldAnalysis() { BWTA::testing::set_before_publish_hook(nullptr); }
    // Returns once the analysis has computed its result and stopped before publishing; release()
    // must come before joining the analysis thread, or the join never returns.
    void wait_until_ready() { entered_.get_future().wait(); }
    void release() { release_.set_value(); }

private:
    std::promise<void> entered_;
    std::promise<void> release_;
};

TEST(Publication, QueriesAnswerEmptyUntilTheAnalysisOnAnotherThreadHasPublished) {
    Registry::instance().load(rooms_map(), {});
    expect_nothing_published();

    HeldAnalysis held;
    std::thread analysis([] { BWTA::analyze(); });
    held.wait_until_ready();
    // The result exists but is not yet published, so every query still answers empty.
    expect_nothing_published();
    held.release();
    analysis.join();

    EXPECT_TRUE(BWTA::isAnalyzed());
    EXPECT_EQ(BWTA::getRegions().size(), 2u);
    ASSERT_EQ(BWTA::getChokepoints().size(), 1u);
    ASSERT_EQ(BWTA::getStartLocations().size(), 1u);
    const BWTA::BaseLocation* start = *BWTA::getStartLocations().begin();
    EXPECT_EQ(start->getTilePosition(), BWAPI::TilePosition(8, 12));
    // getPosition is the tile times 32, (256, 384), the tile's top-left pixel.
    EXPECT_EQ(start->getPosition(), BWAPI::Position(8 * 32, 12 * 32));
    EXPECT_EQ(BWTA::getRegion(start->getTilePosition()), start->getRegion());
    EXPECT_EQ(BWTA::getRegion(start->getPosition()), start->getRegion());
    EXPECT_EQ(start->getRegion()->getChokepoints().size(), 1u);
    // The set holds non-const pointers, so the const pointer is cast back for count().
    EXPECT_EQ(BWTA::getBaseLocations().count(const_cast<BWTA::BaseLocation*>(start)), 1u);
}

TEST(Publication, SentinelsOffMapPositionsAndWallsHaveNoRegion) {
    Registry::instance().load(rooms_map(), {});
    BWTA::analyze();
    ASSERT_TRUE(BWTA::isAnalyzed());

    // Sentinels, negative coordinates, x = 1600 and y = 704 (one past the 50 x 22 tile map), and
    // (800, 64), which is tile (25, 2) in the wall above the corridor.
    for (BWAPI::Position p : {BWAPI::Positions::Invalid, BWAPI::Positions::None, BWAPI::Positions::Unknown,
                              BWAPI::Position(-1, 5), BWAPI::Position(5, -40), BWAPI::Position(50 * 32, 10),
                              BWAPI::Position(10, 22 * 32), BWAPI::Position(25 * 32, 2 * 32)}) {
        EXPECT_EQ(BWTA::getRegion(p), nullptr) << p.x() << "," << p.y();
    }
    for (BWAPI::TilePosition t :
         {BWAPI::TilePositions::Invalid, BWAPI::TilePositions::None, BWAPI::TilePositions::Unknown,
          BWAPI::TilePosition(-1, 0), BWAPI::TilePosition(50, 0), BWAPI::TilePosition(0, 22)}) {
        EXPECT_EQ(BWTA::getRegion(t), nullptr) << t.x() << "," << t.y();
    }
    // Pixel (1567, 671) lies in tile (48, 20), since 1567 / 32 = 48 and 671 / 32 = 20: the right
    // room's bottom-right tile, which has a region.
    EXPECT_EQ(BWTA::getRegion(BWAPI::Position(49 * 32 - 1, 21 * 32 - 1)),
              BWTA::getRegion(BWAPI::TilePosition(48, 20)));
    EXPECT_NE(BWTA::getRegion(BWAPI::TilePosition(48, 20)), nullptr);
}

TEST(Publication, AMapReadDuringAnAnalysisIsNotDisturbedByIt) {
    Registry::instance().load(rooms_map(), {});
    {
        HeldAnalysis held;
        std::thread analysis([] { BWTA::analyze(); });
        held.wait_until_ready();
        // A new map is loaded while the analysis of the old one is held; once released, that
        // analysis must not publish its result over the new map.
        Registry::instance().load(field_map(), {});
        held.release();
        analysis.join();
    }
    // The earlier map's result never shows for the new one.
    expect_nothing_published();

    BWTA::analyze();
    // A fresh analysis of the field gives its own result: one region and no chokepoint.
    EXPECT_EQ(BWTA::getRegions().size(), 1u);
    EXPECT_TRUE(BWTA::getChokepoints().empty());
}

TEST(Publication, AnalysingAMapAgainGivesTheSameObjects) {
    Registry::instance().load(rooms_map(), {});
    BWTA::analyze();
    const BWTA::RegionSet first = BWTA::getRegions();

    Registry::instance().load(field_map(), {});
    BWTA::analyze();
    Registry::instance().load(rooms_map(), {});
    BWTA::analyze();
    // Loading and analysing rooms_map again yields the same region pointers as before, even with
    // another map analysed in between.
    EXPECT_EQ(BWTA::getRegions(), first);
    // Objects of the earlier map are still readable.
    EXPECT_EQ((*first.begin())->getID(), 0);
}

TEST(Publication, SetsAreOrderedByCreation) {
    Registry::instance().load(rooms_map(), {});
    BWTA::analyze();
    int expected = 0;
    for (const BWTA::Region* region : BWTA::getRegions()) {
        // Region IDs run 0, 1, 2, ... in the set's iteration order.
        EXPECT_EQ(region->getID(), expected++);
    }
    const BWTA::Chokepoint* choke = *BWTA::getChokepoints().begin();
    // A chokepoint lists its lower-ID region first.
    EXPECT_LT(choke->getRegions().first->getID(), choke->getRegions().second->getID());
    EXPECT_TRUE(choke->getRegions().first->isReachable(choke->getRegions().second));
}

// A stand-in for the game's token of an analysis: it notes, when it is dropped, whether the
// result was published by then.
class WorkToken {
public:
    // dropped_ is declared before token_, so it is built first and the deleter's capture takes a
    // valid pointer. The deleter writes isAnalyzed() into the shared optional when the token is
    // destroyed, even after this WorkToken is gone: empty means not yet dropped, a value means
    // dropped, and that value is whether a result was published at that moment.
    WorkToken()
        : dropped_(std::make_shared<std::optional<bool>>()), token_(new int(0), [dropped = dropped_](int* p) {
              *dropped = BWTA::isAnalyzed();
              delete p;
          }) {}
    // The token to hand over; this object keeps no copy.
    BWAPI::Game::BackgroundWork take() { return std::move(token_); }
    bool dropped() const { return dropped_->has_value(); }
    bool published_when_dropped() const { return dropped_->value_or(false); }

private:
    std::shared_ptr<std::optional<bool>> dropped_;
    BWAPI::Game::BackgroundWork token_;
};

TEST(Publication, TheGamesTokenForAnAnalysisIsKeptUntilTheAnalysisHasPublished) {
    WorkToken work;
    // The registry takes the token with the map.
    Registry::instance().load(rooms_map(), {}, work.take());
    HeldAnalysis held;
    std::thread analysis([] { BWTA::analyze(); });
    held.wait_until_ready();
    // While the analysis is held before publishing, the token is still alive.
    EXPECT_FALSE(work.dropped());
    held.release();
    analysis.join();
    EXPECT_TRUE(work.dropped());
    // The token goes only after publication, so a host that waits for it finds the result already
    // there.
    EXPECT_TRUE(work.published_when_dropped()) << "a host that waited for the token sees the result";
}

TEST(Publication, TheGamesTokenGoesWhenTheAnalysisFailsOrItsMapIsReplacedOrForgotten) {
    {
        WorkToken failing;
        Registry::instance().load(rooms_map(), {}, failing.take());
        // analyze is called plainly, so the exception thrown from the hook must not leave it; the
        // token is still dropped, and with nothing published.
        BWTA::testing::set_before_publish_hook([] { throw std::runtime_error("no memory left"); });
        BWTA::analyze();
        BWTA::testing::set_before_publish_hook(nullptr);
        EXPECT_TRUE(failing.dropped());
        EXPECT_FALSE(failing.published_when_dropped());
    }
    WorkToken replaced;
    WorkToken forgotten;
    Registry::instance().load(rooms_map(), {}, replaced.take());
    Registry::instance().load(field_map(), {}, forgotten.take());
    // Loading another map drops the earlier map's token at once, before any analysis.
    EXPECT_TRUE(replaced.dropped()) << "the replaced map is analysed no more";
    EXPECT_FALSE(forgotten.dropped());
    Registry::instance().unload();
    // unload drops the token of the map still loaded.
    EXPECT_TRUE(forgotten.dropped());
}

TEST(Publication, AnEmptyAnalysisCanBeAskedFor) {
    terrain::AnalysisOptions options;
    options.empty = true;
    // With options.empty the analysis is published but contains nothing, although rooms_map has
    // regions, a start and minerals.
    Registry::instance().load(rooms_map(), options);
    BWTA::analyze();

    EXPECT_TRUE(BWTA::isAnalyzed());
    EXPECT_TRUE(BWTA::getBaseLocations().empty());
    EXPECT_TRUE(BWTA::getRegions().empty());
    EXPECT_EQ(BWTA::getRegion(BWAPI::TilePosition(8, 12)), nullptr);
}

TEST(Publication, AnalyzeWithoutAMapAndReadMapWithoutAGamePublishNothing) {
    Registry::instance().unload();
    BWTA::analyze();
    expect_nothing_published();

    // BWTA::readMap with no game published nothing, and neither does the analyze that follows.
    BWTA::readMap(); // no game is set in this test program
    BWTA::analyze();
    expect_nothing_published();

    std::ostringstream report;
    BWTA::describe_analysis(report);
    // With nothing published, describe_analysis writes only this line.
    EXPECT_EQ(report.str(), "No terrain analysis has been published.\n");
}

} // namespace

namespace {

namespace fs = std::filesystem;

class CachedAnalysis : public ::testing::Test {
protected:
    // Each test points the registry at a freshly emptied cache folder; TearDown resets it and
    // removes the folder.
    void SetUp() override {
        folder_ = fs::path(TEST_BINARY_DIR_PATH) / "registry-cache-test";
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        Registry::instance().set_cache_folder(folder_.string());
    }
    void TearDown() override {
        Registry::instance().set_cache_folder("");
        fs::remove_all(folder_);
    }
    // A map no other test analyses, so that the analysis is not already in memory.
    static terrain::MapSnapshot unique_map(const std::string& hash, int wall_x) {
        Canvas canvas(40, 20, hash);
        // A 40x20 field with a wall one tile wide at wall_x over rows 0..14, leaving rows 15..19
        // open below it; both tests expect two regions.
        canvas.ground(0, 0, 40, 20).wall(wall_x, 0, wall_x + 1, 15);
        return canvas.map();
    }
    std::string file_of(const std::string& hash) const { return terrain::cache_path(folder_.string(), hash); }
    fs::path folder_;
};

TEST_F(CachedAnalysis, ACorruptCacheFileIsRecomputedAndReplaced) {
    const terrain::MapSnapshot map = unique_map("cafe0001", 17);
    std::ofstream(file_of(map.hash)) << "ombrafel-terrain 1\ngarbage\n";
    Registry::instance().load(map, {});
    BWTA::analyze();

    ASSERT_TRUE(BWTA::isAnalyzed());
    // The corrupt file was not used, yet the map still got its two regions from a fresh analysis.
    EXPECT_FALSE(Registry::instance().published()->provenance().from_cache);
    EXPECT_EQ(BWTA::getRegions().size(), 2u);
    // Afterwards the file loads with the map's own fingerprint, so the fresh result was written
    // over the corrupt file.
    EXPECT_TRUE(terrain::load_cache(folder_.string(), map.hash, terrain::fingerprint(map)).has_value());
}

TEST_F(CachedAnalysis, AValidCacheFileIsUsed) {
    const terrain::MapSnapshot map = unique_map("cafe0002", 23);
    terrain::AnalysisData data = terrain::analyze_snapshot(map);
    data.chokepoints.clear(); // a mark that shows the file was read
    ASSERT_TRUE(terrain::store_cache(folder_.string(), map.hash, terrain::fingerprint(map), data));
    Registry::instance().load(map, {});
    BWTA::analyze();

    ASSERT_TRUE(BWTA::isAnalyzed());
    // provenance reports that the published result came from the file.
    EXPECT_TRUE(Registry::instance().published()->provenance().from_cache);
    EXPECT_EQ(BWTA::getRegions().size(), 2u);
    EXPECT_TRUE(BWTA::getChokepoints().empty());
}

} // namespace
