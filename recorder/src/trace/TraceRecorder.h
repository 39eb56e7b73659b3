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

class TraceRecorder {
public:
    // Which researches update_upgrades asks the host about. Researchable: for each player only
    // the upgrades of the building types it has owned, since the host reports no other as
    // running; Every: every pair of player and upgrade type, the reference that the cheaper scan
    // must match.
    enum class UpgradeScan { Researchable, Every };
    void set_upgrade_scan(UpgradeScan scan) { upgrade_scan = scan; }
    // What a unit or building is asked every frame. Lean: nothing whose answer the host's own
    // reports already settle (a unit seen complete is not being constructed until it morphs; a
    // building type that trains or researches nothing has no queue and no research). Every:
    // every question every frame, the reference that lean sampling must match. Set before the
    // first unit is traced.
    enum class Sampling { Lean, Every };
    void set_sampling(Sampling chosen) { sampling = chosen; }

    // Players and the game's map and length; once, at the start of a traced replay.
    void begin_game();
    void add_player(BWAPI::Player* player);

    // Samples players, units, buildings, then upgrade researches; every frame.
    void update();
    void sample_player(int frame, BWAPI::Player* player, PlayerTrace& player_trace);

    void update_upgrades();
    void begin_upgrade(BWAPI::Player* player, BWAPI::UpgradeType type, int frame);
    void finish_upgrade(BWAPI::Player* player, BWAPI::UpgradeType type, int frame);

    void unit_created(BWAPI::Unit* unit);
    void unit_morphed(BWAPI::Unit* unit);
    void unit_destroyed(BWAPI::Unit* unit);
    // A unit that changed owner: it opens and closes nothing, but its new owner may research in it.
    void unit_renegade(BWAPI::Unit* unit);
    // Opens a trace for a unit of a player and samples the unit into it from now on.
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
    // One unit or building of the host being sampled every frame, with what the frame's sample
    // is compared against, all in one place: the per-frame pass reads these records in order
    // and touches a trace only to store a sample.
    struct SampledUnit {
        BWAPI::Unit* unit = nullptr;
        unsigned int trace = 0; // its newest trace: a position in trace.units
        // Traces opened for the unit and not closed by its death: more than one for a unit that
        // morphed into another traced type. While any is open the unit is sampled once a frame,
        // into its newest trace (a second sample of the same frame would add nothing).
        unsigned int open = 1;
        bool stored = false; // whether the trace holds a sample yet
        // The host called the unit complete and it has not morphed since, so it is not being
        // constructed: a complete unit is constructed again only by a morph, which the host reports.
        bool completed = false;
        UnitTrace::UnitFrame last;
    };
    struct SampledBuilding {
        BWAPI::Unit* unit = nullptr;
        unsigned int trace = 0; // a position in trace.buildings
        unsigned int open = 1;
        int last_state = -1;    // the last state stored; -1 before the first
        bool completed = false; // as for a unit
        // Whether its type can have a training queue or a research to ask about.
        bool trains = true;
        bool researches = true;
    };

    // Opens the unit and building traces that a created or morphed unit deserves.
    void open_traces(BWAPI::Unit* unit, bool morphed);
    // Samples a unit into its newest trace from now on, from a fresh start; its record.
    template <class Sampled>
    static Sampled& start_sampling(std::vector<Sampled>& sampled, BWAPI::Unit* unit,
                                   unsigned int trace_position);
    // Closes one of the unit's open traces; false when it has none.
    template <class Sampled>
    static bool stop_sampling(std::vector<Sampled>& sampled, BWAPI::Unit* unit);
    // A morphed unit is asked everything again, as its new type deserves.
    void forget_what_was_settled(BWAPI::Unit* unit);
    // Whether the building's type can have a queue or a research to ask about; both stay true
    // when every question is asked.
    void settle_building_work(SampledBuilding& sampled) const;

    // Ordered by player id so that every run samples in the same order.
    std::map<BWAPI::Player*, unsigned int, BWAPI::PlayerIdLess> player_index;
    // The same pairs in the same order, copied for the per-frame pass.
    std::vector<std::pair<BWAPI::Player*, unsigned int>> sampled_players;
    std::vector<SampledUnit> sampled_units;
    std::vector<SampledBuilding> sampled_buildings;
    // The unit's most recently opened trace.
    std::unordered_map<BWAPI::Unit*, unsigned int> unit_index;
    std::unordered_map<BWAPI::Unit*, unsigned int> building_index;
    // The host's players and upgrade types in set order; both are fixed for the length of a
    // game, so they are read at the first scan instead of every frame.
    std::vector<BWAPI::Player*> upgrade_players;
    std::vector<BWAPI::UpgradeType> upgrade_types;
    // One flag per pair of player and upgrade type (rows by player): a research seen running
    // and not yet seen to stop. A flag, not a search of a list: every pair is tested every frame.
    std::vector<char> open_upgrades;
    UpgradeScan upgrade_scan = UpgradeScan::Researchable;
    Sampling sampling = Sampling::Lean;
    // The building types each player has owned, the neutral player included; never shrinks, so a
    // research whose building is lost is still seen to stop.
    std::map<BWAPI::Player*, std::set<BWAPI::UnitType>, BWAPI::PlayerIdLess> owned_building_types;
    // Per player of upgrade_players: positions in upgrade_types to ask about, ascending, so that
    // changes are found in the same order as by a scan of every type.
    std::vector<std::vector<std::size_t>> scanned_upgrades;
    bool scanned_upgrades_outdated = true;
};

} // namespace vorn
