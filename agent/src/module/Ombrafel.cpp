#include "module/Ombrafel.h"

#include <exception>

#include <BWAPI/Flag.h>
#include <BWAPI/Game.h>
#include <BWAPI/Unit.h>
#include <BWAPI/UnitType.h>

#ifdef OMBRAFEL_WITH_TERRAIN
#include <BWTA.h>
#endif

#include "util/Log.h"

namespace {

void report_error(const char* message) {
    vorn::log_info("ERROR: %s", message);
    BWAPI::Broodwar->printf("ERROR: %s", message);
}

// Runs a callback's work so that nothing it throws reaches the host.
template <class Work>
void guarded(Work work) {
    try {
        work();
    } catch (const std::exception& e) {
        report_error(e.what());
    } catch (...) {
        report_error("Unknown exception");
    }
}

} // namespace

Ombrafel::Ombrafel() = default;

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
    guarded([&] {
        vorn::log_info("-------------- NEW GAME ---------------");
        if (BWAPI::Broodwar->isReplay()) {
            return;
        }
        BWAPI::Broodwar->enableFlag(BWAPI::Flag::UserInput);
        start_map_analysis();
    });
}

void Ombrafel::start_map_analysis() {
#ifdef OMBRAFEL_WITH_TERRAIN
    // An earlier analysis must be over before the next map is read.
    join_analysis();
    analysis_done = false;
    analysis_announced = false;
    analysis_error.clear();
    BWTA::readMap();
    BWAPI::Broodwar->printf("BEGIN: Analyzing map... this may take a minute");
    analysis_thread = std::thread([this] { analyze_map(); });
#endif
}

void Ombrafel::analyze_map() {
#ifdef OMBRAFEL_WITH_TERRAIN
    // An exception must not leave the thread: that would end the host's process.
    try {
        BWTA::analyze();
    } catch (const std::exception& e) {
        analysis_error = e.what();
    } catch (...) {
        analysis_error = "Unknown exception in the terrain analysis";
    }
#endif
    analysis_done = true;
}

void Ombrafel::join_analysis() {
    if (analysis_thread.joinable()) {
        analysis_thread.join();
    }
}

void Ombrafel::announce_analysis_end() {
    if (analysis_announced || !analysis_done) {
        return;
    }
    analysis_announced = true;
    if (analysis_error.empty()) {
        BWAPI::Broodwar->printf("END:   Analyzing map... this may take a minute");
    } else {
        report_error(analysis_error.c_str());
    }
}

void Ombrafel::onEnd(bool isWinner) {
    guarded([&] { vorn::log_info("onEnd(%d)", isWinner ? 1 : 0); });
}

void Ombrafel::onFrame() {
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
    } catch (...) {
        vorn::log_info("ERROR: Unknown exception in frame %d", frame);
        BWAPI::Broodwar->printf("ERROR: Unknown exception");
    }
}

void Ombrafel::onSendText(std::string text) {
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
    guarded([&] {
        if (!BWAPI::Broodwar->isReplay()) {
            attach_unit_info(unit);
        }
    });
}

void Ombrafel::onUnitMorph(BWAPI::Unit* unit) {
    guarded([&] {
        if (BWAPI::Broodwar->isReplay() || unit->getType() != BWAPI::UnitTypes::Protoss_Assimilator) {
            return;
        }
        vorn::log_info("onunitmorph assimilator");
        attach_unit_info(unit);
    });
}

void Ombrafel::onUnitDestroy(BWAPI::Unit* unit) {
    guarded([&] {
        if (!BWAPI::Broodwar->isReplay()) {
            unit_infos.detach(unit);
        }
    });
}
