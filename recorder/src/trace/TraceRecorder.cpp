/*
 * Turns the host's callbacks and per-frame state into a Trace. begin_game registers the
 * non-neutral players; unit_created, unit_morphed and unit_destroyed open and close unit and
 * building traces, each with a sampler entry that update polls every frame. update then samples
 * players, units, buildings and research in that order. The index maps player_index, unit_index
 * and building_index hold positions into the trace vectors, so records are reached by position.
 * The buildings each owner has had decide which upgrades are polled, and that list is rebuilt
 * lazily whenever a new building type is noted.
 */
#include "trace/TraceRecorder.h"

#include <algorithm>
#include <initializer_list>

namespace vorn {

namespace {

// Dereferences the host pointer without a check: every method here needs BWAPI::Broodwar set
// before it runs.
BWAPI::Game& game() {
    return *BWAPI::Broodwar;
}

// Siege mode is the same tank, and larvae and eggs are only steps towards a Zerg unit, which
// is traced from its morph out of the egg. A tank switching modes is a morph: it opens nothing.
bool ignored(const std::initializer_list<BWAPI::UnitType>& types, BWAPI::UnitType type) {
    // A linear search suffices for lists of three or four types.
    return std::find(types.begin(), types.end(), type) != types.end();
}

bool ignored_at_creation(BWAPI::UnitType type) {
    using namespace BWAPI::UnitTypes;
    // Tank mode is absent here, so a tank is traced from its creation; at a morph both modes are
    // skipped, so switching modes keeps its one trace and sampler.
    return ignored({Terran_Siege_Tank_Siege_Mode, Zerg_Larva, Zerg_Egg}, type);
}

bool ignored_at_morph(BWAPI::UnitType type) {
    using namespace BWAPI::UnitTypes;
    return ignored({Terran_Siege_Tank_Tank_Mode, Terran_Siege_Tank_Siege_Mode, Zerg_Larva, Zerg_Egg}, type);
}

// False both for a unit with no owner and for the neutral player's; such units get no trace and
// count neither as units nor as buildings.
bool owned_by_a_player(const BWAPI::Unit* unit) {
    const BWAPI::Player* owner = unit->getPlayer();
    return owner && !owner->isNeutral();
}

// A building type and those it was morphed from (a Hive, a Lair, a Hatchery): a building does the
// work of all of them. Morphs form short chains; the bound only guards against a cycle.
std::vector<BWAPI::UnitType> building_and_its_origins(BWAPI::UnitType type) {
    // Example: Hive gives Hive, then Lair, then Hatchery; the Hatchery's builder is a Drone, not a
    // building, so the loop stops with three types. A building made by a worker gives just itself.
    std::vector<BWAPI::UnitType> chain;
    for (int step = 0; step < 8 && type.isBuilding(); ++step, type = type.whatBuilds().first) {
        chain.push_back(type);
    }
    return chain;
}

bool among(const std::vector<BWAPI::UnitType>& types, BWAPI::UnitType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Scans every unit type once per call; it runs only when a building trace opens or its building
// morphs, never per frame.
bool trains_anything(const std::vector<BWAPI::UnitType>& builders) {
    const auto& types = BWAPI::UnitTypes::allUnitTypes();
    return std::any_of(types.begin(), types.end(),
                       [&](BWAPI::UnitType made) { return among(builders, made.whatBuilds().first); });
}

// Like trains_anything, a full scan over every upgrade type, kept out of the per-frame loops.
bool researches_anything(const std::vector<BWAPI::UnitType>& buildings) {
    const auto& types = BWAPI::UpgradeTypes::allUpgradeTypes();
    return std::any_of(types.begin(), types.end(),
                       [&](BWAPI::UpgradeType upgrade) { return among(buildings, upgrade.whatUpgrades()); });
}

// The samplers' bodies, inlined into the per-frame loops.

// Whether the unit is being constructed; a lean sampler remembers a complete one instead of
// asking again.
template <class Sampled>
[[gnu::always_inline]] inline bool being_constructed(Sampled& sampled, bool lean) {
    // A lean sampler that saw the unit complete skips both host calls from then on; only a morph
    // clears the flag.
    if (sampled.completed) {
        return false;
    }
    BWAPI::Unit* const unit = sampled.unit;
    if (unit->isBeingConstructed()) {
        return true;
    }
    // Set only in lean mode and only once the host reports the unit complete, so in the other mode
    // the host is asked every frame.
    sampled.completed = lean && unit->isCompleted();
    return false;
}

template <class SampledUnit>
[[gnu::always_inline]] inline void record_unit_sample(SampledUnit& sampled, int frame, bool lean,
                                                      std::vector<UnitTrace>& traces) {
    BWAPI::Unit* const unit = sampled.unit;
    const int hit_points = unit->getHitPoints();
    // A unit below one hit point gets no sample that frame, and its last stored sample stays the
    // reference.
    if (hit_points < 1) {
        return;
    }
    UnitTrace::UnitFrame sample;
    sample.frame = frame;
    sample.constructed = being_constructed(sampled, lean) ? 0 : 1;
    sample.hit_points = hit_points;
    sample.shields = unit->getShields();
    const BWAPI::Position position = unit->getPosition();
    sample.x = position.x();
    sample.y = position.y();
    sample.target = -1;
    // The target counts only while attacking; an attacking unit with no order target keeps -1.
    if (unit->isAttacking()) {
        if (const BWAPI::Unit* target = unit->getOrderTarget()) {
            sample.target = target->getID();
        }
    }
    // Always against the last stored sample, so that slow movement adds up to a new one.
    if (!sampled.stored || !sample.is_similar(sampled.last)) {
        // sampled.trace is this sampler's position in trace.units, fixed when sampling started.
        traces[sampled.trace].frames.push_back(sample);
        sampled.last = sample;
        sampled.stored = true;
    }
}

template <class SampledBuilding>
[[gnu::always_inline]] inline int state_of(SampledBuilding& sampled, bool lean) {
    // Construction outranks training, which outranks upgrading: a building both training and
    // upgrading is recorded as Training.
    if (being_constructed(sampled, lean)) {
        return BuildingTrace::Constructing;
    }
    // trains and researches come from settle_building_work, so in lean mode a type that can train
    // or research nothing never asks the host for its queue or upgrade time.
    if (sampled.trains && !sampled.unit->getTrainingQueue().empty()) {
        return BuildingTrace::Training;
    }
    if (sampled.researches && sampled.unit->getRemainingUpgradeTime() != 0) {
        return BuildingTrace::Upgrading;
    }
    return BuildingTrace::Idle;
}

// A state differs from "none yet" (-1) too.
template <class SampledBuilding>
[[gnu::always_inline]] inline void record_building_sample(SampledBuilding& sampled, int frame, bool lean,
                                                          std::vector<BuildingTrace>& traces) {
    const int state = state_of(sampled, lean);
    // Example: Idle from frame 10 to 40 and training from 41 gives two samples, (10, Idle) and
    // (41, Training).
    if (state != sampled.last_state) {
        traces[sampled.trace].frames.push_back({frame, state});
        sampled.last_state = state;
    }
}

} // namespace

void TraceRecorder::begin_game() {
    for (BWAPI::Player* player : game().getPlayers()) {
        add_player(player);
    }
    // player_count is taken after every player has gone through add_player, so it counts only the
    // non-neutral ones it kept.
    trace.game.map_name = game().mapName();
    trace.game.replay_frames = game().getReplayFrameCount();
    trace.game.player_count = static_cast<unsigned int>(player_index.size());
}

void TraceRecorder::add_player(BWAPI::Player* player) {
    if (player->isNeutral()) {
        return;
    }
    PlayerTrace record;
    record.id = player->getID();
    record.race_id = player->getRace().getID();
    record.race_name = player->getRace().getName();
    record.name = player->getName();
    record.start_x = player->getStartLocation().x();
    record.start_y = player->getStartLocation().y();
    // Taken before the push, so it is the index the record gets in trace.players.
    player_index[player] = static_cast<unsigned int>(trace.players.size());
    // Rebuilt whole from player_index on each add, so update walks a flat copy in the map's order;
    // each pair carries its own position, so that order need not match trace.players.
    sampled_players.assign(player_index.begin(), player_index.end());
    trace.players.push_back(std::move(record));
}

void TraceRecorder::sample_player(int frame, BWAPI::Player* player, PlayerTrace& player_trace) {
    PlayerTrace::PlayerFrame sample{frame, player->minerals(), player->gas(), player->supplyUsed(),
                                    player->supplyTotal()};
    // After the first sample, only a change in stock or supply adds one. Example: 50 minerals from
    // frame 0 to 23 and 58 at frame 24 give samples at frames 0 and 24.
    if (player_trace.frames.empty() || player_trace.frames.back() != sample) {
        player_trace.frames.push_back(sample);
    }
}

void TraceRecorder::update() {
    const int frame = game().getFrameCount();
    for (const auto& [player, position] : sampled_players) {
        sample_player(frame, player, trace.players[position]);
    }
    // Every traced unit and building is asked every frame: the samplers are inlined here, so
    // that the loops cost little beyond the host's answers.
    const bool lean = sampling == Sampling::Lean;
    for (SampledUnit& sampled : sampled_units) {
        record_unit_sample(sampled, frame, lean, trace.units);
    }
    for (SampledBuilding& sampled : sampled_buildings) {
        record_building_sample(sampled, frame, lean, trace.buildings);
    }
    update_upgrades();
}

void TraceRecorder::update_upgrades() {
    const int frame = game().getFrameCount();
    // Built on the first call, from every player and every upgrade type; open_upgrades is a flat
    // player-by-type grid of flags, all starting closed.
    if (upgrade_players.empty()) {
        // The neutral player is scanned too: the host answers for every player.
        const BWAPI::PlayerSet players = game().getPlayers();
        upgrade_players.assign(players.begin(), players.end());
        const auto& types = BWAPI::UpgradeTypes::allUpgradeTypes();
        upgrade_types.assign(types.begin(), types.end());
        // Example: with 3 players and 60 types, player 2's flag for type 5 sits at 2 * 60 + 5 =
        // 125.
        open_upgrades.assign(upgrade_players.size() * upgrade_types.size(), 0);
        scanned_upgrades_outdated = true;
    }
    // The scan lists must be rebuilt once the grid exists, and again whenever
    // note_research_building has noted a new building type.
    if (scanned_upgrades_outdated) {
        choose_scanned_upgrades();
    }
    // Only a change leaves the loop, a few times a game.
    const BWAPI::UpgradeType* const types = upgrade_types.data();
    const std::size_t type_count = upgrade_types.size();
    for (std::size_t p = 0; p < upgrade_players.size(); ++p) {
        BWAPI::Player* const player = upgrade_players[p];
        char* const open = open_upgrades.data() + p * type_count;
        for (const std::size_t i : scanned_upgrades[p]) {
            const bool upgrading = player->isUpgrading(types[i]);
            // Comparing with the stored flag turns the host's per-frame answer into start and stop
            // events, so a research running over many frames opens one record.
            if (upgrading != static_cast<bool>(open[i])) {
                upgrade_changed(player, types[i], frame, upgrading);
                open[i] = upgrading;
            }
        }
    }
}

void TraceRecorder::choose_scanned_upgrades() {
    // Cleared first; every list is then rebuilt from scratch, with type indices in ascending
    // order.
    scanned_upgrades_outdated = false;
    const std::size_t type_count = upgrade_types.size();
    scanned_upgrades.assign(upgrade_players.size(), {});
    for (std::size_t p = 0; p < upgrade_players.size(); ++p) {
        const auto owned = owned_building_types.find(upgrade_players[p]);
        for (std::size_t i = 0; i < type_count; ++i) {
            // An upgrade becomes researchable for a player once that player has had a building of
            // the type that researches it; owned_building_types only grows, even as buildings die.
            const bool researchable = owned != owned_building_types.end() &&
                                      owned->second.count(upgrade_types[i].whatUpgrades()) > 0;
            // An open research stays scanned whatever happens, so that it is closed.
            if (upgrade_scan == UpgradeScan::Every || researchable || open_upgrades[p * type_count + i]) {
                scanned_upgrades[p].push_back(i);
            }
        }
    }
}

void TraceRecorder::note_research_building(BWAPI::Unit* unit) {
    const BWAPI::UnitType type = unit->getType();
    // Non-buildings and units with no owner change nothing; the neutral player's buildings are
    // noted like any other owner's, matching the neutral player being scanned.
    if (!type.isBuilding()) {
        return;
    }
    BWAPI::Player* owner = unit->getPlayer();
    if (!owner) {
        return;
    }
    std::set<BWAPI::UnitType>& owned = owned_building_types[owner];
    for (const BWAPI::UnitType built : building_and_its_origins(type)) {
        // Every type in the chain is added, so a Hive also counts as a Lair and a Hatchery; only a
        // type new to that owner marks the scan lists out of date.
        if (owned.insert(built).second) {
            scanned_upgrades_outdated = true;
        }
    }
}

void TraceRecorder::upgrade_changed(BWAPI::Player* player, BWAPI::UpgradeType type, int frame, bool started) {
    if (started) {
        begin_upgrade(player, type, frame);
    } else {
        // A cancelled research ends here just like a completed one.
        finish_upgrade(player, type, frame);
    }
}

void TraceRecorder::begin_upgrade(BWAPI::Player* player, BWAPI::UpgradeType type, int frame) {
    UpgradeTrace record;
    record.type_id = type.getID();
    record.name = type.getName();
    record.player = player->getID();
    record.started = frame;
    record.finished = -1;
    // One above the player's current level for this upgrade: at level 0 the record says 1.
    record.level = player->getUpgradeLevel(type) + 1;
    trace.upgrades.push_back(std::move(record));
}

void TraceRecorder::finish_upgrade(BWAPI::Player* player, BWAPI::UpgradeType type, int frame) {
    // A record opens only when the grid flag was closed and the flag closes with it, so at most
    // one record per player and type is open here.
    for (UpgradeTrace& record : trace.upgrades) {
        if (record.player == player->getID() && record.type_id == type.getID() && record.finished == -1) {
            record.finished = frame;
        }
    }
}

void TraceRecorder::unit_created(BWAPI::Unit* unit) {
    note_research_building(unit);
    open_traces(unit, false);
}

void TraceRecorder::unit_morphed(BWAPI::Unit* unit) {
    // Runs before open_traces because a building that keeps its trace gets no new sampler: this is
    // what clears its cached completion and re-derives its work flags for the new type.
    forget_what_was_settled(unit);
    note_research_building(unit);
    open_traces(unit, true);
}

void TraceRecorder::unit_renegade(BWAPI::Unit* unit) {
    // A change of owner only adds the unit's building types to the new owner's set; the traces
    // keep the owner they recorded and stay open.
    note_research_building(unit);
}

void TraceRecorder::open_traces(BWAPI::Unit* unit, bool morphed) {
    const int frame = game().getFrameCount();
    const BWAPI::UnitType type = unit->getType();
    if (morphed ? ignored_at_morph(type) : ignored_at_creation(type)) {
        return;
    }
    // A unit morphing into another unit type gets a further trace; the earlier one stays open.
    if (is_unit(unit)) {
        add_unit(unit, frame);
    }
    // A building morphing into another building type (Hatchery into Lair) keeps its one trace.
    if (is_building(unit) && !(morphed && building_index.count(unit))) {
        add_building(unit, frame);
    }
}

void TraceRecorder::unit_destroyed(BWAPI::Unit* unit) {
    const int frame = game().getFrameCount();
    if (is_unit(unit)) {
        // Only the newest trace of a unit that morphed is closed.
        if (stop_sampling(sampled_units, unit)) {
            // add_unit overwrites unit_index, so it points at the unit's newest trace, and only
            // that one gets the destroyed frame; false from stop_sampling means the unit had no
            // sampler and no trace to close.
            trace.units[unit_index.at(unit)].destroyed = frame;
        }
    } else if (is_building(unit)) {
        if (stop_sampling(sampled_buildings, unit)) {
            trace.buildings[building_index.at(unit)].destroyed = frame;
        }
    }
}

template <class Sampled>
Sampled& TraceRecorder::start_sampling(std::vector<Sampled>& sampled, BWAPI::Unit* unit,
                                       unsigned int trace_position) {
    // Linear search by unit pointer; a unit has at most one entry per vector, reused when it gets
    // a further trace.
    const auto found =
        std::find_if(sampled.begin(), sampled.end(), [unit](const Sampled& s) { return s.unit == unit; });
    if (found == sampled.end()) {
        // The reference returned is valid only until the vector grows again.
        Sampled& added = sampled.emplace_back();
        added.unit = unit;
        added.trace = trace_position;
        return added;
    }
    // What was sampled so far went into an older trace.
    const unsigned int open = found->open + 1;
    *found = Sampled();
    found->unit = unit;
    found->trace = trace_position;
    found->open = open;
    return *found;
}

void TraceRecorder::forget_what_was_settled(BWAPI::Unit* unit) {
    for (SampledUnit& sampled : sampled_units) {
        if (sampled.unit == unit) {
            sampled.completed = false;
        }
    }
    for (SampledBuilding& sampled : sampled_buildings) {
        if (sampled.unit == unit) {
            sampled.completed = false;
            settle_building_work(sampled);
        }
    }
}

void TraceRecorder::settle_building_work(SampledBuilding& sampled) const {
    // In this mode the flags keep the values they had; settling costs two scans over all types, so
    // it runs only when a building trace opens or its building morphs.
    if (sampling == Sampling::Every) {
        return;
    }
    const std::vector<BWAPI::UnitType> types = building_and_its_origins(sampled.unit->getType());
    sampled.trains = trains_anything(types);
    sampled.researches = researches_anything(types);
}

template <class Sampled>
bool TraceRecorder::stop_sampling(std::vector<Sampled>& sampled, BWAPI::Unit* unit) {
    const auto found =
        std::find_if(sampled.begin(), sampled.end(), [unit](const Sampled& s) { return s.unit == unit; });
    if (found == sampled.end()) {
        return false;
    }
    // Each reuse in start_sampling raised the count by one, so the entry stays in the per-frame
    // loop until the count falls to zero.
    if (--found->open == 0) {
        sampled.erase(found);
    }
    return true;
}

void TraceRecorder::add_unit(BWAPI::Unit* unit, int frame) {
    if (!owned_by_a_player(unit)) {
        return;
    }
    UnitTrace record;
    record.id = unit->getID();
    record.type_id = unit->getType().getID();
    record.type_name = unit->getType().getName();
    record.created = frame;
    record.destroyed = -1;
    record.owner = unit->getPlayer()->getID();
    // Taken before the push, so it is the index of the record pushed below; overwriting unit_index
    // leaves it on the unit's newest trace.
    const auto position = static_cast<unsigned int>(trace.units.size());
    unit_index[unit] = position;
    start_sampling(sampled_units, unit, position);
    trace.units.push_back(std::move(record));
}

void TraceRecorder::add_building(BWAPI::Unit* unit, int frame) {
    if (!owned_by_a_player(unit)) {
        return;
    }
    BuildingTrace record;
    record.id = unit->getID();
    record.type_id = unit->getType().getID();
    record.type_name = unit->getType().getName();
    record.owner = unit->getPlayer()->getID();
    record.created = frame;
    record.destroyed = -1;
    const auto position = static_cast<unsigned int>(trace.buildings.size());
    building_index[unit] = position;
    // The reference from start_sampling is used before anything else can grow sampled_buildings,
    // and the flags match the type the trace opens with.
    settle_building_work(start_sampling(sampled_buildings, unit, position));
    trace.buildings.push_back(std::move(record));
}

bool TraceRecorder::is_unit(BWAPI::Unit* unit) {
    if (!owned_by_a_player(unit)) {
        return false;
    }
    const BWAPI::UnitType type = unit->getType();
    // Hallucinations and spell units are left out, as is any unit with no owner or the neutral
    // owner.
    return !type.isBuilding() && !unit->isHallucination() && !type.isSpell();
}

bool TraceRecorder::is_building(BWAPI::Unit* unit) {
    const BWAPI::UnitType type = unit->getType();
    return owned_by_a_player(unit) && type.isBuilding() && !type.isSpell();
}

void TraceRecorder::set_winner(BWAPI::Player* player) {
    // Only the name is kept; winner stays empty unless this is called.
    trace.winner = player->getName();
}

} // namespace vorn
