#include "module/Ombrafel.h"

#include <exception>
#include <utility>

#include <BWAPI/Flag.h>
#include <BWAPI/Game.h>
#include <BWAPI/Player.h>
#include <BWAPI/Race.h>
#include <BWAPI/Unit.h>
#include <BWAPI/UnitType.h>

#include <BWTA.h>

#include "executive/Executive.h"
#include "experiment/MockTestRunner.h"
#include "planner/Planner.h"
#include "pluginlib/CallbackGuard.h"
#include "pluginlib/Log.h"
#include "reactive/Reactive.h"
#include "selftest/SelfTests.h"
#include "world/WorldState.h"

namespace {

const char* const default_case_base = "bwapi-data/caseLib/default.index";

void report_error(const char* message) {
    vorn::log_info("ERROR: %s", message);
    BWAPI::Broodwar->printf("ERROR: %s", message);
}

// Runs a callback's work so that nothing it throws reaches the host.
template <class Work>
void guarded(Work&& work) {
    vorn::run_guarded(work, report_error);
}

} // namespace

Ombrafel::Ombrafel() {
    create_runner();
}

void Ombrafel::create_runner() {
    // A settings.txt that cannot be read may name an experiment, and one with a malformed value
    // asks for something the module cannot do: either way the module is not made, as for an
    // experiment whose runner cannot be built.
    try {
        config.load();
    } catch (const std::exception& e) {
        vorn::log_info("ERROR: %s", e.what());
        throw;
    }
    testing = !config.test_file.empty();
    if (!testing) {
        runner = std::make_unique<vorn::MockTestRunner>();
        return;
    }
    // An experiment never plays a game it cannot record, nor one it does not need: when its
    // runner cannot be built, or the series is complete, the exception leaves the constructor
    // and newAIModule makes no module.
    auto experiment = std::make_unique<vorn::TestRunner>();
    vorn::log_info("testrunner::load_settings()");
    experiment->load_settings(config);
    runner = std::move(experiment);
}

Ombrafel::~Ombrafel() {
    join_analysis();
    reactive.reset();
    executive.reset();
    planner.reset();
}

void Ombrafel::install_layers(std::unique_ptr<vorn::ILayer> new_planner,
                              std::unique_ptr<vorn::ILayer> new_executive,
                              std::unique_ptr<vorn::ILayer> new_reactive) {
    hub = vorn::MessageHub();
    planner = std::move(new_planner);
    executive = std::move(new_executive);
    reactive = std::move(new_reactive);
    for (vorn::ILayer* layer : {planner.get(), executive.get(), reactive.get()}) {
        if (layer) {
            hub.add_layer(layer);
        }
    }
}

void Ombrafel::onStart() {
    const vorn::WorldState::CallbackScope callback;
    guarded([&] {
        vorn::log_info("-------------- NEW GAME ---------------");
        run_self_tests();
        if (BWAPI::Broodwar->isReplay()) {
            return;
        }
        BWAPI::Broodwar->enableFlag(BWAPI::Flag::UserInput);
        start_map_analysis();
        vorn::WorldState::instance().start_game();
        create_layers();
        apply_display_settings();
    });
}

void Ombrafel::run_self_tests() {
    vorn::log_info("Running tests");
    // A failing self-test is worth a log line, not the game.
    guarded([] { vorn::run_self_tests(); });
    vorn::log_info("....ran tests");
}

void Ombrafel::create_layers() {
    std::unique_ptr<vorn::ILayer> new_planner = create_planner();
    auto new_executive = std::make_unique<vorn::Executive>(&hub);
    auto new_reactive = std::make_unique<vorn::Reactive>(&hub);
    install_layers(std::move(new_planner), std::move(new_executive), std::move(new_reactive));
    executive->init();
}

std::unique_ptr<vorn::ILayer> Ombrafel::create_planner() {
    std::unique_ptr<vorn::Planner> new_planner;
    if (testing) {
        runner->start_game(BWAPI::Broodwar->mapName());
        runner_game_started = true;
        // The case base that the runner read to check it is the one the planner plans with.
        std::unique_ptr<vorn::CaseBase> cases = runner->take_case_base();
        new_planner = cases ? std::make_unique<vorn::Planner>(std::move(*cases), &hub, runner.get())
                            : std::make_unique<vorn::Planner>(runner->database_path(), &hub, runner.get());
    } else {
        vorn::log_info("Creating planner with default database");
        new_planner = std::make_unique<vorn::Planner>(default_case_base, &hub, runner.get());
        vorn::log_info("Created planner");
    }
    return new_planner;
}

void Ombrafel::apply_display_settings() {
    // A value that settings.txt does not hold leaves the host's own setting alone.
    if (config.gui_enabled) {
        BWAPI::Broodwar->setGUI(*config.gui_enabled);
    }
    if (config.local_speed) {
        BWAPI::Broodwar->setLocalSpeed(*config.local_speed);
    }
}

void Ombrafel::start_map_analysis() {
    // An earlier analysis must be over before the next map is read.
    join_analysis();
    analysis_done = false;
    analysis_announced = false;
    analysis_error.clear();
    BWTA::readMap();
    BWAPI::Broodwar->printf("BEGIN: Analyzing map... this may take a minute");
    analysis_thread = std::thread([this] { analyze_map(); });
}

void Ombrafel::analyze_map() {
    // An exception must not leave the thread: that would end the host's process.
    try {
        BWTA::analyze();
    } catch (const std::exception& e) {
        analysis_error = e.what();
    } catch (...) {
        analysis_error = "Unknown exception in the terrain analysis";
    }
    analysis_done = true;
}

void Ombrafel::join_analysis() {
    if (analysis_thread.joinable()) {
        analysis_thread.join();
    }
}

void Ombrafel::announce_analysis_end() {
    // Only an analysis this module started is announced (another game's result may still be out).
    if (analysis_announced || !analysis_thread.joinable()) {
        return;
    }
    // A published analysis is announced as soon as the layers can read it, in the frame the
    // host made it visible, not whenever the thread gets round to setting its flag after it.
    // Without a result (the analysis failed) only the flag tells that it has ended.
    const bool published = BWTA::isAnalyzed();
    if (!published && !analysis_done) {
        return;
    }
    analysis_announced = true;
    if (published || analysis_error.empty()) {
        BWAPI::Broodwar->printf("END:   Analyzing map... this may take a minute");
    } else {
        report_error(analysis_error.c_str());
    }
}

void Ombrafel::onEnd(bool isWinner) {
    const vorn::WorldState::CallbackScope callback;
    guarded([&] {
        vorn::log_info("onEnd(%d)", isWinner ? 1 : 0);
        report_game_end(isWinner);
    });
}

void Ombrafel::report_game_end(bool isWinner) {
    if (!testing || !runner_game_started) {
        return;
    }
    runner_game_started = false;
    const BWAPI::Player* enemy = BWAPI::Broodwar->enemy();
    const BWAPI::Race enemy_race = enemy ? enemy->getRace() : BWAPI::Races::Unknown;
    runner->end_game(isWinner ? vorn::TestRunner::outcome_won : vorn::TestRunner::outcome_lost,
                     enemy_race.getName());
    const bool done = runner->all_games_done();
    if (done) {
        runner->stop_automatic_games();
    }
    vorn::log_info("Testrunner did run with outcome %d", done ? 1 : 0);
}

void Ombrafel::onFrame() {
    const vorn::WorldState::CallbackScope callback;
    if (BWAPI::Broodwar->isReplay()) {
        return;
    }
    announce_analysis_end();
    const int frame = BWAPI::Broodwar->getFrameCount();
    try {
        if (reactive) {
            reactive->update();
        }
        if (executive) {
            executive->update();
        }
        if (planner) {
            planner->update();
        }
    } catch (const std::exception& e) {
        vorn::log_info("ERROR: %s in frame %d", e.what(), frame);
        BWAPI::Broodwar->printf("ERROR: %s", e.what());
        if (testing) {
            // An experiment game that a layer failed is recorded as such and not played on.
            runner->record_error(e.what());
            BWAPI::Broodwar->leaveGame();
        }
    } catch (...) {
        vorn::log_info("ERROR: Unknown exception in frame %d", frame);
        BWAPI::Broodwar->printf("ERROR: Unknown exception");
    }
}

void Ombrafel::onSendText(std::string text) {
    const vorn::WorldState::CallbackScope callback;
    guarded([&] { BWAPI::Broodwar->sendText("%s", text.c_str()); });
}

void Ombrafel::onUnitDiscover(BWAPI::Unit*) {}

void Ombrafel::onUnitEvade(BWAPI::Unit*) {}

void Ombrafel::onUnitRenegade(BWAPI::Unit*) {}

void Ombrafel::attach_unit_info(BWAPI::Unit* unit) {
    unit_infos.attach(unit, BWAPI::Broodwar->getFrameCount());
    if (executive) {
        executive->unit_created(unit);
    }
}

void Ombrafel::onUnitCreate(BWAPI::Unit* unit) {
    const vorn::WorldState::CallbackScope callback;
    guarded([&] {
        if (!BWAPI::Broodwar->isReplay()) {
            attach_unit_info(unit);
        }
    });
}

void Ombrafel::onUnitMorph(BWAPI::Unit* unit) {
    const vorn::WorldState::CallbackScope callback;
    guarded([&] {
        if (BWAPI::Broodwar->isReplay() || unit->getType() != BWAPI::UnitTypes::Protoss_Assimilator) {
            return;
        }
        vorn::log_info("onunitmorph assimilator");
        attach_unit_info(unit);
    });
}

void Ombrafel::onUnitDestroy(BWAPI::Unit* unit) {
    const vorn::WorldState::CallbackScope callback;
    guarded([&] {
        if (!BWAPI::Broodwar->isReplay()) {
            unit_infos.detach(unit);
        }
    });
}
