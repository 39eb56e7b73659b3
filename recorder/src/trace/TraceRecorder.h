#pragma once
// Builds the trace of one game from what the host reports: players at the start, samples
// every frame (kept only when they differ from the previous one), unit and building traces
// opened and closed by the host's unit events, and the winner at the end.
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include <BWAPI.h>

#include "trace/Trace.h"

namespace vorn {

// The sample last stored in one unit trace, if any.
struct LastUnitSample {
    UnitTrace::UnitFrame sample;
    bool stored = false;
};

class TraceRecorder {
public:
    // Which researches update_upgrades asks the host about. Researchable: for each player only
    // the upgrades of the building types it has owned, since the host reports no other as
    // running; Every: every pair of player and upgrade type, the reference that the cheaper scan
    // must match.
    enum class UpgradeScan { Researchable, Every };
    void set_upgrade_scan(UpgradeScan scan) { upgrade_scan = scan; }

    // Players and the game's map and length; once, at the start of a traced replay.
    void begin_game();
    void add_player(BWAPI::Player* player);

    // Samples players, units, buildings, then upgrade researches; every frame.
    void update();
    void sample_player(int frame, BWAPI::Player* player, PlayerTrace& player_trace);
    // The trace is given by its position in trace.units or trace.buildings.
    void sample_unit(BWAPI::Unit* unit, int frame, unsigned int unit_trace);
    void sample_building(BWAPI::Unit* unit, int frame, unsigned int building_trace);
    static int building_state(BWAPI::Unit* unit);

    void update_upgrades();
    void begin_upgrade(BWAPI::Player* player, BWAPI::UpgradeType type, int frame);
    void finish_upgrade(BWAPI::Player* player, BWAPI::UpgradeType type, int frame);

    void unit_created(BWAPI::Unit* unit);
    void unit_morphed(BWAPI::Unit* unit);
    void unit_destroyed(BWAPI::Unit* unit);
    // A unit that changed owner: it opens and closes nothing, but its new owner may research in it.
    void unit_renegade(BWAPI::Unit* unit);
    void add_unit(BWAPI::Unit* unit, int frame);
    void add_building(BWAPI::Unit* unit, int frame);
    static bool is_unit(BWAPI::Unit* unit);
    static bool is_building(BWAPI::Unit* unit);

    void set_winner(BWAPI::Player* player);

    // The trace being built; the module writes it at the end of the game. Only the recorder
    // changes it: the per-frame comparison relies on its own copies of the last samples.
    Trace trace;

private:
    // Opens or closes the trace of a research that the host started or stopped reporting. Kept
    // out of the scan's loop, which it leaves only a few times a game.
    [[gnu::noinline]] void upgrade_changed(BWAPI::Player* player, BWAPI::UpgradeType type, int frame,
                                           bool started);
    // Remembers the building types each player has owned: its own, and those it was morphed from
    // (a Hive researches what a Lair and a Hatchery do).
    void note_research_building(BWAPI::Unit* unit);
    // The upgrades to ask about, per player, from the building types owned so far.
    void choose_scanned_upgrades();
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
    // The last stored sample of each unit trace and the last stored state of each building
    // trace (-1 before the first), by trace position. Each frame compares against these few
    // compact arrays instead of the ends of the traces' own frame lists, all far apart.
    std::vector<LastUnitSample> last_unit_samples;
    std::vector<int> last_building_states;
    // The host's players and upgrade types in set order; both are fixed for the length of a
    // game, so they are read at the first scan instead of every frame.
    std::vector<BWAPI::Player*> upgrade_players;
    std::vector<BWAPI::UpgradeType> upgrade_types;
    // One flag per pair of player and upgrade type (rows by player): a research seen running
    // and not yet seen to stop. A flag, not a search of a list: every pair is tested every frame.
    std::vector<char> open_upgrades;
    UpgradeScan upgrade_scan = UpgradeScan::Researchable;
    // The building types each player has owned, the neutral player included; never shrinks, so a
    // research whose building is lost is still seen to stop.
    std::map<BWAPI::Player*, std::set<BWAPI::UnitType>, BWAPI::PlayerIdLess> owned_building_types;
    // Per player of upgrade_players: positions in upgrade_types to ask about, ascending, so that
    // changes are found in the same order as by a scan of every type.
    std::vector<std::vector<std::size_t>> scanned_upgrades;
    bool scanned_upgrades_outdated = true;
};

} // namespace vorn
