#pragma once
// Builds the trace of one game from what the host reports: players at the start, samples
// every frame (kept only when they differ from the previous one), unit and building traces
// opened and closed by the host's unit events, and the winner at the end.
#include <map>
#include <unordered_map>
#include <vector>

#include <BWAPI.h>

#include "trace/Trace.h"

namespace vorn {

class TraceRecorder {
public:
    // Players and the game's map and length; once, at the start of a traced replay.
    void begin_game();
    void add_player(BWAPI::Player* player);

    // Samples players, units, buildings, then upgrade researches; every frame.
    void update();
    void sample_player(int frame, BWAPI::Player* player, PlayerTrace& player_trace);
    void sample_unit(BWAPI::Unit* unit, int frame, UnitTrace& unit_trace);
    void sample_building(BWAPI::Unit* unit, int frame, BuildingTrace& building_trace);
    static int building_state(BWAPI::Unit* unit);

    void update_upgrades();
    void begin_upgrade(BWAPI::Player* player, BWAPI::UpgradeType type, int frame);
    void finish_upgrade(BWAPI::Player* player, BWAPI::UpgradeType type, int frame);

    void unit_created(BWAPI::Unit* unit);
    void unit_morphed(BWAPI::Unit* unit);
    void unit_destroyed(BWAPI::Unit* unit);
    void add_unit(BWAPI::Unit* unit, int frame);
    void add_building(BWAPI::Unit* unit, int frame);
    static bool is_unit(BWAPI::Unit* unit);
    static bool is_building(BWAPI::Unit* unit);

    void set_winner(BWAPI::Player* player);

    // The trace being built; the module writes it at the end of the game.
    Trace trace;

private:
    // Opens the unit and building traces that a created or morphed unit deserves.
    void open_traces(BWAPI::Unit* unit, bool morphed);
    // Points every occurrence of the unit in a sampled list at its trace.
    static void point_at(const std::vector<BWAPI::Unit*>& sampled, std::vector<unsigned int>& traces,
                         const BWAPI::Unit* unit, unsigned int trace_position);

    // Ordered by player id so that every run samples in the same order.
    std::map<BWAPI::Player*, unsigned int, BWAPI::PlayerIdLess> player_index;
    // A unit can stand here more than once: a unit that morphs into another traced type.
    std::vector<BWAPI::Unit*> sampled_units;
    // The unit's most recently opened trace.
    std::unordered_map<BWAPI::Unit*, unsigned int> unit_index;
    std::vector<BWAPI::Unit*> sampled_buildings;
    std::unordered_map<BWAPI::Unit*, unsigned int> building_index;
    // The index entry of each sampled unit and building, kept beside the lists so that the
    // per-frame pass needs no look-up; an entry changes only when a trace is opened.
    std::vector<unsigned int> sampled_unit_traces;
    std::vector<unsigned int> sampled_building_traces;
    // The host's players and upgrade types in set order; both are fixed for the length of a
    // game, so they are read at the first scan instead of every frame.
    std::vector<BWAPI::Player*> upgrade_players;
    std::vector<BWAPI::UpgradeType> upgrade_types;
    // One flag per pair of player and upgrade type (rows by player): a research seen running
    // and not yet seen to stop. A flag, not a search of a list: every pair is tested every frame.
    std::vector<char> open_upgrades;
};

} // namespace vorn
