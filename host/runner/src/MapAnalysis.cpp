#include <runner/MapAnalysis.h>

#include <BWTA.h>
#include <runner/Series.h>
#include <sim/SimGame.h>

namespace runner {

int analyze_map(const std::string& map_path, std::ostream& out, std::ostream& err) {
    sim::Map map;
    try {
        map = sim::load_map_file(map_path);
    } catch (const std::exception& e) {
        err << "gamehost: " << e.what() << std::endl;
        return exit_setup_error;
    }
    // The analysis reads the map through the game, as it does for a plug-in.
    sim::GameOptions options;
    options.start_units = false;
    sim::SimGame game(map, {}, options);
    BWAPI::Broodwar = &game;
    BWTA::readMap();
    BWTA::analyze();
    BWTA::describe_analysis(out);
    BWAPI::Broodwar = nullptr;
    return exit_ok;
}

} // namespace runner
