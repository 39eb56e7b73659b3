/*
 * These tests drive the Ombrafel module through a sim::Session over a TinyGame, or call its
 * callbacks directly. Each of its three layers can be replaced by a ScriptedLayer that records
 * "name@frame" into a shared journal, so the order and frames of layer updates can be compared as
 * plain strings. The Module fixture gives each test a scoped work directory with bwapi-data/logs,
 * and reads the module's log back from vorn.log. The cases cover start and end logging, replays,
 * per-frame and per-callback exception guarding, unit records on create, morph and destroy,
 * skipped layers, and the background terrain analysis with its announcement and join.
 */
#include "module/Ombrafel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include <BWTA.h>
#include <sim/Session.h>

#include "support/Layers.h"
#include "support/LogLines.h"
#include "support/TempDir.h"
#include "support/TinyGame.h"
#include "units/UnitInfo.h"

using BWAPI::Unit;
using testsupport::lines_of;
using testsupport::ScriptedLayer;
namespace Types = BWAPI::UnitTypes;

namespace {

// A layer that writes "NAME@FRAME" into the journal on each update, before the rest of its
// script (which may throw).
std::unique_ptr<ScriptedLayer> journaling_layer(const std::string& name, std::vector<std::string>& journal) {
    auto layer = std::make_unique<ScriptedLayer>();
    // The lambda holds journal by reference, so the vector must outlive every update the module
    // can still make to this layer. The frame comes from the global Broodwar, which is the frame
    // the session is currently in.
    layer->on_update.push_back([name, &journal] {
        journal.push_back(name + "@" + std::to_string(BWAPI::Broodwar->getFrameCount()));
    });
    return layer;
}

// Keeps raw pointers to the layers after the module takes ownership of them. The pointers stay
// valid only while that module lives.
struct Layers {
    std::vector<std::string> journal;
    ScriptedLayer* planner = nullptr;
    ScriptedLayer* executive = nullptr;
    ScriptedLayer* reactive = nullptr;

    void install_into(Ombrafel& module) {
        auto p = journaling_layer("planner", journal);
        auto e = journaling_layer("executive", journal);
        auto r = journaling_layer("reactive", journal);
        // The pointers are taken before the moves below, because each unique_ptr is empty once
        // moved.
        planner = p.get();
        executive = e.get();
        reactive = r.get();
        module.install_layers(std::move(p), std::move(e), std::move(r));
    }
};

// Matches the frame as well as the exact text. An identical line printed in another frame does not
// count.
bool printed(const sim::SimGame& game, int frame, const std::string& text) {
    for (const sim::ScreenLine& line : game.printed_lines()) {
        if (line.frame == frame && line.text == text) {
            return true;
        }
    }
    return false;
}

int count_printed(const sim::SimGame& game, const std::string& text) {
    int count = 0;
    for (const sim::ScreenLine& line : game.printed_lines()) {
        count += line.text == text ? 1 : 0;
    }
    return count;
}

// The replay flag is handed on to bare_options, and start units are added on top of it.
sim::GameOptions with_start_units(bool replay = false) {
    sim::GameOptions options = testsupport::bare_options(replay);
    options.start_units = true;
    return options;
}

class Module : public ::testing::Test {
protected:
    // The log directory must exist before the module is constructed, since its constructor already
    // writes to vorn.log.
    Module() { dir.make_dirs("bwapi-data/logs"); }
    std::vector<std::string> log() const { return lines_of(dir.read("bwapi-data/logs/vorn.log")); }
    bool logged(const std::string& line) const { return testsupport::contains(log(), line); }

    testsupport::ScopedWorkDir dir;
};

} // namespace

TEST_F(Module, GameLogsItsStartAndItsEnd) {
    testsupport::TinyGame tiny(32, 32);
    Ombrafel module;
    sim::Session session(tiny.game, &module);
    session.start();
    EXPECT_TRUE(tiny.game.isFlagEnabled(BWAPI::Flag::UserInput));
    session.step();
    session.finish();
    std::vector<std::string> lines = log();
    ASSERT_GE(lines.size(), 3u);
    // The constructor reads the settings before the game starts.
    EXPECT_EQ(lines.front(), "INFO(0): in settings::load()");
    EXPECT_TRUE(logged("INFO(0): -------------- NEW GAME ---------------"));
    // A lost game is written as onEnd(0), at the frame of the single step.
    EXPECT_EQ(lines.back(), "INFO(1): onEnd(0)");
}

// The callbacks are called without a session, so no frame has passed and the log line carries
// frame 0.
TEST_F(Module, WinIsLoggedAsOne) {
    testsupport::TinyGame tiny(32, 32);
    Ombrafel module;
    module.onStart();
    module.onEnd(true);
    EXPECT_EQ(log().back(), "INFO(0): onEnd(1)");
}

TEST_F(Module, InAReplayNothingButTheLogRuns) {
    testsupport::TinyGame tiny(32, 32, with_start_units(true));
    Ombrafel module;
    Layers layers;
    sim::Session session(tiny.game, &module);
    session.start();
    layers.install_into(module);
    Unit* zealot = tiny.unit_on_tile(tiny.me(), Types::Protoss_Zealot, 10, 10);
    session.step();
    session.step();
    session.finish();

    // In a replay the layers installed after start never run, and no unit, not even the zealot
    // placed after start, gets a record.
    EXPECT_TRUE(layers.journal.empty());
    EXPECT_TRUE(layers.executive->created.empty());
    EXPECT_EQ(vorn::unit_info(zealot), nullptr);
    for (Unit* unit : tiny.game.getAllUnits()) {
        EXPECT_EQ(vorn::unit_info(unit), nullptr) << unit->getType().getName();
    }
    EXPECT_FALSE(tiny.game.isFlagEnabled(BWAPI::Flag::UserInput));
    // Only the settings, the start with its self-tests, and the end are logged.
    std::vector<std::string> lines = log();
    // lines[1] is left unchecked. The self-test lines sit between "Running tests" and "....ran
    // tests", just before the end.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "INFO(0): in settings::load()");
    EXPECT_EQ(lines[2], "INFO(0): -------------- NEW GAME ---------------");
    EXPECT_EQ(lines[3], "INFO(0): Running tests");
    EXPECT_EQ(lines[lines.size() - 2], "INFO(0): ....ran tests");
    EXPECT_EQ(lines.back(), "INFO(2): onEnd(0)");
}

TEST_F(Module, LayersRunBottomUpEveryFrame) {
    testsupport::TinyGame tiny(32, 32);
    Ombrafel module;
    Layers layers;
    sim::Session session(tiny.game, &module);
    session.start();
    layers.install_into(module);
    session.step();
    session.step();
    // Within each frame the reactive layer runs first and the planner last. The first step is
    // frame 1.
    EXPECT_EQ(layers.journal, (std::vector<std::string>{"reactive@1", "executive@1", "planner@1",
                                                        "reactive@2", "executive@2", "planner@2"}));
}

TEST_F(Module, FrameGuardLogsWhatEscapesALayerAndTheGameGoesOn) {
    struct Row {
        std::string name;
        std::function<void(Layers&)> arm; // makes a layer throw in frame 2
        // frame_two is the journal of frame 2 up to and including the throwing layer. The layers
        // after it are skipped for that frame only.
        std::vector<std::string> frame_two;
        std::string log_line;
        std::string screen_line;
    };
    const std::vector<Row> rows = {
        {"standard exception from the reactive layer",
         [](Layers& l) {
             l.reactive->on_update.push_back([] {
                 if (BWAPI::Broodwar->getFrameCount() == 2) {
                     // The throw comes after the journal entry, so "reactive@2" is still recorded.
                     // The log gets the what() text plus " in frame 2", and the screen gets it
                     // without that suffix.
                     throw std::runtime_error("No matches found!");
                 }
             });
         },
         {"reactive@2"},
         "INFO(2): ERROR: No matches found! in frame 2",
         "ERROR: No matches found!"},
        {"other exception from the executive",
         [](Layers& l) {
             l.executive->on_update.push_back([] {
                 if (BWAPI::Broodwar->getFrameCount() == 2) {
                     // A thrown int is not a std::exception, so the guard has no message to show
                     // and reports "Unknown exception".
                     throw 42;
                 }
             });
         },
         {"reactive@2", "executive@2"},
         "INFO(2): ERROR: Unknown exception in frame 2",
         "ERROR: Unknown exception"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the previous row's log, so its lines cannot satisfy this row's checks.
        std::remove("bwapi-data/logs/vorn.log");
        testsupport::TinyGame tiny(32, 32);
        Ombrafel module;
        Layers layers;
        sim::Session session(tiny.game, &module);
        session.start();
        layers.install_into(module);
        row.arm(layers);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NO_THROW(session.step());
        }
        std::vector<std::string> expected = {"reactive@1", "executive@1", "planner@1"};
        expected.insert(expected.end(), row.frame_two.begin(), row.frame_two.end());
        // Frame 3 runs all three layers again, showing that one throw does not stop later frames
        // or end the game.
        expected.insert(expected.end(), {"reactive@3", "executive@3", "planner@3"});
        EXPECT_EQ(layers.journal, expected);
        EXPECT_TRUE(logged(row.log_line));
        EXPECT_TRUE(printed(tiny.game, 2, row.screen_line));
        EXPECT_FALSE(tiny.game.left_game());
    }
}

TEST_F(Module, EveryUnitCreatedGetsAUnitInfoOfItsFrame) {
    testsupport::TinyGame tiny(40, 40, with_start_units());
    Ombrafel module;
    sim::Session session(tiny.game, &module);
    session.start();
    const BWAPI::UnitSet start_units = tiny.game.getAllUnits();
    ASSERT_FALSE(start_units.empty());
    for (Unit* unit : start_units) {
        ASSERT_NE(vorn::unit_info(unit), nullptr) << unit->getType().getName();
        // Start units get their record during session.start, before any step, hence frame 0.
        EXPECT_EQ(vorn::unit_info(unit)->created, 0);
    }

    Layers layers;
    layers.install_into(module);
    session.step();
    session.step();
    Unit* marine = tiny.unit_on_tile(tiny.them(), Types::Terran_Marine, 30, 30);
    session.step();
    ASSERT_NE(vorn::unit_info(marine), nullptr);
    // The marine is put on the map after two steps, so the third step notices it: its record says
    // frame 3. The executive hears only of the marine, because the layers were installed after the
    // start units were recorded.
    EXPECT_EQ(vorn::unit_info(marine)->created, 3);
    EXPECT_EQ(layers.executive->created, (std::vector<Unit*>{marine}));

    // Destroying the unit drops its record.
    module.onUnitDestroy(marine);
    EXPECT_EQ(vorn::unit_info(marine), nullptr);
}

TEST_F(Module, AssimilatorMorphGetsAFreshUnitInfoOtherMorphsNone) {
    sim::Map map = testsupport::open_map(40, 40);
    map.geysers.push_back({BWAPI::TilePosition(20, 20), 5000});
    testsupport::TinyGame tiny(map);
    Ombrafel module;
    sim::Session session(tiny.game, &module);
    session.start();
    Layers layers;
    layers.install_into(module);
    Unit* geyser = *tiny.game.getStaticGeysers().begin();
    Unit* templar = tiny.unit_on_tile(tiny.me(), Types::Protoss_High_Templar, 5, 5);
    for (int i = 0; i < 4; ++i) {
        session.step();
    }
    const vorn::UnitInfo* templar_info = vorn::unit_info(templar);
    ASSERT_NE(templar_info, nullptr);
    const size_t created_before = layers.executive->created.size();

    tiny.game.morph(templar, Types::Protoss_Archon);
    session.step();
    // A templar turning into an Archon keeps the very same record from frame 1, and the executive
    // is not told of it.
    EXPECT_EQ(vorn::unit_info(templar), templar_info);
    EXPECT_EQ(vorn::unit_info(templar)->created, 1);
    EXPECT_EQ(layers.executive->created.size(), created_before);
    EXPECT_FALSE(logged("INFO(5): onunitmorph assimilator"));

    tiny.game.morph(geyser, Types::Protoss_Assimilator);
    session.step();
    ASSERT_NE(vorn::unit_info(geyser), nullptr);
    // A geyser becoming an assimilator after five steps gets a new record of frame 6, is handed to
    // the executive as a created unit, and is logged.
    EXPECT_EQ(vorn::unit_info(geyser)->created, 6);
    EXPECT_EQ(layers.executive->created.back(), geyser);
    EXPECT_TRUE(logged("INFO(6): onunitmorph assimilator"));
}

TEST_F(Module, NoCallbackLetsAnExceptionOut) {
    testsupport::TinyGame tiny(32, 32);
    Ombrafel module;
    Layers layers;
    layers.install_into(module);
    // The callback is invoked directly, with no session running, so the error is logged and
    // printed at frame 0.
    layers.executive->on_unit_created = [] { throw std::runtime_error("Tried to build without a worker"); };
    Unit* probe = tiny.unit_on_tile(tiny.me(), Types::Protoss_Probe, 4, 4);
    EXPECT_NO_THROW(module.onUnitCreate(probe));
    EXPECT_TRUE(logged("INFO(0): ERROR: Tried to build without a worker"));
    EXPECT_TRUE(printed(tiny.game, 0, "ERROR: Tried to build without a worker"));
    // The record is attached before the executive hears of the unit.
    EXPECT_NE(vorn::unit_info(probe), nullptr);
}

TEST_F(Module, MissingLayersAreSkipped) {
    testsupport::TinyGame tiny(32, 32);
    Ombrafel module;
    std::vector<std::string> journal;
    sim::Session session(tiny.game, &module);
    session.start();
    // A null layer is skipped, while the layer that is present still updates in every frame.
    module.install_layers(nullptr, journaling_layer("executive", journal), nullptr);
    session.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"executive@1"}));
}

TEST_F(Module, TypedTextIsSentUnchanged) {
    testsupport::TinyGame tiny(32, 32);
    Ombrafel module;
    sim::Session session(tiny.game, &module);
    session.start();
    // The percent signs and format specifiers must arrive verbatim. Treating the text as a format
    // string would change or misread them.
    tiny.game.inject_user_text("100% sure %s %d");
    session.step();
    EXPECT_EQ(tiny.game.sent_texts(), (std::vector<std::string>{"100% sure %s %d"}));
}

TEST_F(Module, TerrainAnalysisEndIsAnnouncedOnceByTheGameThread) {
    dir.make_dirs("bwapi-data/BWTA");
    testsupport::TinyGame tiny(32, 32, with_start_units());
    Ombrafel module;
    sim::Session session(tiny.game, &module);
    session.start();
    // Starting the game prints the BEGIN line at frame 0 and runs the analysis on another thread,
    // which is polled here for up to two minutes.
    EXPECT_TRUE(printed(tiny.game, 0, "BEGIN: Analyzing map... this may take a minute"));
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!module.analysis_finished() && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(module.analysis_finished());
    const std::string end_line = "END:   Analyzing map... this may take a minute";
    // Even after the analysis has finished, the END line appears only at the next step, frame 1,
    // and is not printed again in frame 2.
    EXPECT_EQ(count_printed(tiny.game, end_line), 0) << "only the game thread announces the end";
    session.step();
    EXPECT_TRUE(printed(tiny.game, 1, end_line));
    session.step();
    EXPECT_EQ(count_printed(tiny.game, end_line), 1);
}

TEST_F(Module, DestroyingTheModuleWaitsForARunningAnalysis) {
    dir.make_dirs("bwapi-data/BWTA");
    testsupport::TinyGame tiny(32, 32, with_start_units());
    {
        Ombrafel module;
        // onStart starts the analysis. Leaving the scope destroys the module, which waits for that
        // analysis to finish.
        module.onStart();
    }
    // The analysis thread was joined, not left running: its result is out in full.
    EXPECT_TRUE(BWTA::isAnalyzed());
}

// The module's end waits for the analysis, which reads the map's terrain cache: a pipe that
// nobody writes, or a folder, at the cache's place must be a cache that misses, not a wait.
TEST_F(Module, WhatIsNoRegularFileAtTheTerrainCacheCannotHoldUpTheModulesEnd) {
    dir.make_dirs("bwapi-data/BWTA");
    // Maps of sizes no other test plays: the process holds no analysis of them, so the cache is
    // looked at.
    struct Case {
        const char* kind;
        int width, height;
        std::filesystem::file_type after;
    };
    const Case cases[] = {
        {"a pipe", 36, 28, std::filesystem::file_type::regular}, // the computed analysis replaced it
        {"a folder", 28, 36, std::filesystem::file_type::directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        testsupport::TinyGame tiny(c.width, c.height, with_start_units());
        // The cache file is named after the map hash, which is why maps of new sizes force a cache
        // lookup.
        const std::string cache = "bwapi-data/BWTA/" + tiny.game.mapHash() + ".terrain";
        if (std::string(c.kind) == "a pipe") {
            // mkfifo returns 0 on success. No process ever writes to this pipe.
            ASSERT_EQ(::mkfifo(cache.c_str(), 0644), 0);
        } else {
            std::filesystem::create_directory(cache);
        }
        {
            Ombrafel module;
            module.onStart();
        }
        EXPECT_TRUE(BWTA::isAnalyzed());
        // symlink_status looks at the entry itself. A pipe ends up replaced by a regular cache
        // file, while a folder is left in place.
        EXPECT_EQ(std::filesystem::symlink_status(cache).type(), c.after);
    }
}
