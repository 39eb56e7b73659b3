/*
 * Implements the BWAPI::Game facade that plug-ins see, plus host controls for driving the
 * simulation. Every call forwards to the single owned State, which holds the population, outcome,
 * vision, map, movement, placement, command log and screen record. Unit queries go through the
 * vision component, so getUnit, getAllUnits and getSelectedUnits return only what the current
 * viewer may access. Static resources and players are returned without that filter. Host code
 * advances the world with step and then drains take_events and take_user_texts. Text and drawing
 * calls are recorded on the state's screen, and the host reads them back through printed_lines,
 * sent_texts, reported_failures and draw_calls.
 */
#include <sim/SimGame.h>

#include <cstdio>

#include "GameState.h"
#include "StateHash.h"

namespace sim {

using namespace BWAPI;
using detail::SimPlayer;
using detail::SimUnit;

namespace {
// Converts a plug-in handle back to the simulation type. A null pointer or a unit of another
// implementation yields null, which callers treat as nothing to do.
SimUnit* sim_unit(Unit* u) {
    return dynamic_cast<SimUnit*>(u);
}
const SimUnit* sim_unit(const Unit* u) {
    return dynamic_cast<const SimUnit*>(u);
}
SimPlayer* sim_player(Player* p) {
    return dynamic_cast<SimPlayer*>(p);
}

// Formats printf-style arguments in two passes: a sizing call on a copy of the list, because
// vsnprintf consumes a va_list, and then the real write. For "hp %d" with 42 the size is 5, the
// buffer gets 6 bytes for the terminator, and the resize drops it. A null format, an encoding
// error or an empty result all give an empty string.
std::string format_text(const char* format, va_list args) {
    if (!format) {
        return {};
    }
    va_list copy;
    va_copy(copy, args);
    int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (size <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(size));
    return text;
}
} // namespace

SimGame::SimGame(Map map, std::vector<PlayerSpec> players, GameOptions options)
    : state_(std::make_unique<State>(std::move(map), std::move(players), std::move(options))) {}

// Clears the global BWAPI game pointer only when it still names this instance. This keeps plug-ins
// from reaching a destroyed game and leaves any other installed game alone.
SimGame::~SimGame() {
    if (Broodwar == this) {
        Broodwar = nullptr;
    }
}

void SimGame::step() {
    state_->step();
}

std::vector<UnitEvent> SimGame::take_events() {
    return state_->population().take_events();
}

bool SimGame::is_over() const {
    return state_->outcome().over();
}
Player* SimGame::winner() const {
    return state_->outcome().winner();
}
std::uint64_t SimGame::state_hash() const {
    return detail::state_hash(*state_);
}
const Map& SimGame::map() const {
    return state_->map();
}
const GameOptions& SimGame::options() const {
    return state_->options();
}
Player* SimGame::player(int id) const {
    return state_->population().player_by_id(id);
}

// Buildings are placed on the tile that contains the given pixel and go through spawn_building.
// Other units are created at the exact pixel, and a non-building resource container starts with
// 1500.
Unit* SimGame::spawn(Player* owner, UnitType type, Position position, bool completed) {
    if (type.isBuilding()) {
        return spawn_building(owner, type, TilePosition(position), completed);
    }
    SimUnit* u = state_->population().create_unit(
        type, sim_player(owner), {static_cast<double>(position.x()), static_cast<double>(position.y())},
        completed);
    if (type.isResourceContainer()) {
        u->resources = 1500;
    }
    return u;
}

// Mineral fields start with 1500 and any other resource container with 5000. Units that hold no
// resources are left as created.
Unit* SimGame::spawn_building(Player* owner, UnitType type, TilePosition top_left, bool completed) {
    SimUnit* u = state_->population().create_building(type, sim_player(owner), top_left, completed);
    if (type.isResourceContainer()) {
        u->resources = type.isMineralField() ? 1500 : 5000;
    }
    return u;
}

// Null or foreign units are ignored.
void SimGame::kill(Unit* unit) {
    if (SimUnit* u = sim_unit(unit)) {
        state_->population().destroy_unit(*u);
    }
}

// A null or foreign player leaves both stocks unchanged.
void SimGame::set_resources(Player* player, int minerals, int gas) {
    if (SimPlayer* p = sim_player(player)) {
        p->mineral_stock = minerals;
        p->gas_stock = gas;
    }
}

void SimGame::set_hit_points(Unit* unit, int hit_points) {
    SimUnit* u = sim_unit(unit);
    if (!u || !u->alive) {
        return;
    }
    // Zero or negative hit points destroy the unit instead of storing a non-positive value.
    if (hit_points <= 0) {
        state_->population().destroy_unit(*u);
        return;
    }
    // The value is stored in 1/256 units, so 40 becomes 10240.
    u->hp = hit_points * detail::hp_scale;
}

// Replaces the selection with those entries that are live simulation units. Null, foreign and dead
// entries are dropped, so an input with none left passes an empty list.
void SimGame::select(const std::vector<Unit*>& units) {
    std::vector<SimUnit*> selected;
    for (Unit* unit : units) {
        if (SimUnit* u = sim_unit(unit); u && u->alive) {
            selected.push_back(u);
        }
    }
    state_->population().select(std::move(selected));
}

// A null or foreign player ends the game with no winner, the same as end_without_winner.
void SimGame::force_victory(Player* player) {
    state_->outcome().end_game(sim_player(player));
}
void SimGame::end_without_winner() {
    state_->outcome().end_game(nullptr);
}

void SimGame::morph(Unit* unit, UnitType new_type) {
    if (SimUnit* u = sim_unit(unit)) {
        state_->population().morph_unit(*u, new_type);
    }
}

void SimGame::inject_event(EventKind kind, Unit* unit) {
    state_->population().add_event(kind, unit);
}

void SimGame::inject_user_text(const std::string& text) {
    state_->add_user_text(text);
}

std::vector<std::string> SimGame::take_user_texts() {
    return state_->take_user_texts();
}

void SimGame::set_acting_player(Player* player) {
    state_->set_acting(sim_player(player)); // what it sees is kept per viewer
}

Player* SimGame::acting_player() const {
    return state_->acting();
}
const std::deque<Command>& SimGame::command_log() const {
    return state_->command_log().log();
}

void SimGame::schedule_commands(std::vector<Command> commands) {
    state_->command_log().schedule(std::move(commands));
}

bool SimGame::left_game() const {
    return state_->outcome().left();
}
Player* SimGame::leaver() const {
    return state_->outcome().leaver();
}

// --- BWAPI::Game queries ---

int SimGame::getFrameCount() const {
    return state_->frame();
}
int SimGame::getReplayFrameCount() const {
    return state_->options().replay_frame_count;
}
bool SimGame::isReplay() const {
    return state_->options().replay;
}
Player* SimGame::self() const {
    return state_->self();
}

// Picks the first non-neutral player other than self, in population order. Returns null when there
// is no self player or no such other player.
Player* SimGame::enemy() const {
    if (!state_->self()) {
        return nullptr;
    }
    for (const auto& p : state_->population().players()) {
        if (!p->neutral && p.get() != state_->self()) {
            return p.get();
        }
    }
    return nullptr;
}

Player* SimGame::neutral() const {
    return state_->population().neutral_player();
}

// Each insert hints at the end, which costs constant time when the players already come in the
// set's order.
PlayerSet SimGame::getPlayers() const {
    PlayerSet set;
    for (const auto& p : state_->population().players()) {
        set.insert(set.end(), p.get());
    }
    return set;
}

Player* SimGame::getPlayer(int id) const {
    return state_->population().player_by_id(id);
}

// A unit the viewer cannot access looks the same as an unknown id: both give null.
Unit* SimGame::getUnit(int id) const {
    SimUnit* u = state_->population().unit_by_id(id);
    return u && state_->vision().accessible(*u) ? u : nullptr;
}

const UnitSet& SimGame::getAllUnits() const {
    return state_->vision().accessible_units();
}

UnitSet SimGame::getSelectedUnits() const {
    UnitSet set;
    for (SimUnit* u : state_->population().selected()) {
        if (state_->vision().accessible(*u)) {
            set.insert(u);
        }
    }
    return set;
}

// Unlike getAllUnits, the static minerals and geysers are not filtered by vision.
UnitSet SimGame::getStaticMinerals() const {
    const std::vector<SimUnit*>& minerals = state_->population().static_minerals();
    return UnitSet(minerals.begin(), minerals.end());
}
UnitSet SimGame::getStaticGeysers() const {
    const std::vector<SimUnit*>& geysers = state_->population().static_geysers();
    return UnitSet(geysers.begin(), geysers.end());
}

std::set<TilePosition> SimGame::getStartLocations() const {
    return std::set<TilePosition>(state_->map().start_locations.begin(), state_->map().start_locations.end());
}

UnitSet SimGame::getUnitsOnTile(int tx, int ty) const {
    UnitSet set;
    // Tiles outside the map give an empty set.
    if (!state_->map().inside(tx, ty)) {
        return set;
    }
    // Searches from the tile's centre pixel and then checks each candidate exactly. For example,
    // tile (3,5) looks around (112,176) out to 160 pixels. Dead units, units held inside a
    // producer and units the viewer cannot access are skipped.
    detail::Point centre{tx * 32.0 + 16, ty * 32.0 + 16};
    state_->population().grid().for_each_near(centre, 160, [&](SimUnit& u) {
        if (!u.alive || u.inside || !state_->vision().accessible(u)) {
            return;
        }
        bool on_tile = false;
        // Buildings and resources count on every tile of their footprint; other units count only
        // on the tile that holds their centre pixel.
        if (u.type.isBuilding() || u.is_resource()) {
            TilePosition tl = detail::Population::footprint_top_left(u);
            on_tile = tx >= tl.x() && ty >= tl.y() && tx < tl.x() + u.type.tileWidth() &&
                      ty < tl.y() + u.type.tileHeight();
        } else {
            on_tile = static_cast<int>(u.pos.x) / 32 == tx && static_cast<int>(u.pos.y) / 32 == ty;
        }
        if (on_tile) {
            set.insert(&u);
        }
    });
    return set;
}

int SimGame::mapWidth() const {
    return state_->map().width;
}
int SimGame::mapHeight() const {
    return state_->map().height;
}
std::string SimGame::mapName() const {
    return state_->map().name;
}

std::string SimGame::mapFileName() const {
    // A file name set in the options overrides the map's own.
    return state_->options().map_file_name.empty() ? state_->map().file_name
                                                   : state_->options().map_file_name;
}

// Tries the options' path first, then the map's path, then the map's file name.
std::string SimGame::mapPathName() const {
    const Map& map = state_->map();
    if (!state_->options().map_path_name.empty()) {
        return state_->options().map_path_name;
    }
    return map.path.empty() ? map.file_name : map.path;
}

std::string SimGame::mapHash() const {
    return state_->map().content_hash();
}

bool SimGame::isWalkable(int walkX, int walkY) const {
    // A walk cell is a quarter of a tile, so walk (13,9) reads tile (3,2). Negative coordinates
    // are rejected first because integer division truncates toward zero, and -3/4 would land on
    // tile 0.
    return walkX >= 0 && walkY >= 0 && state_->map().is_walkable(walkX / 4, walkY / 4);
}

int SimGame::getGroundHeight(int tx, int ty) const {
    return state_->map().level(tx, ty);
}

// With includeBuildings, a tile that is buildable terrain but occupied in the population counts as
// not buildable.
bool SimGame::isBuildable(int tx, int ty, bool includeBuildings) const {
    return state_->map().is_buildable(tx, ty) &&
           (!includeBuildings || !state_->population().occupied(tx, ty));
}

bool SimGame::hasPath(Position source, Position destination) const {
    // Maps a pixel to the connected component of its tile, or to -1 for negative coordinates,
    // which would otherwise truncate onto tile 0. A path exists only when both ends lie in the
    // same valid component.
    auto component = [&](Position p) {
        if (p.x() < 0 || p.y() < 0) {
            return -1;
        }
        return state_->movement().paths().component(p.x() / 32, p.y() / 32);
    };
    int a = component(source);
    return a >= 0 && a == component(destination);
}

bool SimGame::canBuildHere(const Unit* builder, TilePosition position, UnitType type, bool) const {
    const SimUnit* b = sim_unit(builder);
    // Without a builder, the check is made for the acting player. The last argument is ignored and
    // false is always passed on.
    const SimPlayer* player = b ? b->owner : state_->acting();
    return state_->placement().can_build_here(b, position, type, player, false);
}

void SimGame::enableFlag(int flag) {
    // Only these two flags are handled; any other value is ignored.
    if (flag == Flag::CompleteMapInformation) {
        state_->enable_complete_map_information();
    } else if (flag == Flag::UserInput) {
        state_->enable_user_input();
    }
}

bool SimGame::isFlagEnabled(int flag) const {
    if (flag == Flag::CompleteMapInformation) {
        return state_->complete_map_information();
    }
    // Unknown flags report false.
    return flag == Flag::UserInput && state_->user_input();
}

void SimGame::setGUI(bool enabled) {
    state_->set_gui(enabled);
}
bool SimGame::isGUIEnabled() const {
    return state_->gui();
}
void SimGame::setLocalSpeed(int speed) {
    state_->set_local_speed(speed);
}
int SimGame::local_speed() const {
    return state_->local_speed();
}
void SimGame::leaveGame() {
    // In a replay no player is recorded as the leaver.
    state_->outcome().leave(state_->options().replay ? nullptr : state_->acting());
}

// --- Background work ---

BWAPI::Game::BackgroundWork SimGame::beginBackgroundWork() {
    return state_->background_work().begin();
}

bool SimGame::wait_for_background_work(std::chrono::milliseconds limit) {
    return state_->background_work().wait(limit);
}

// --- Screen ---

void SimGame::vSendText(const char* format, va_list args) {
    state_->screen().send(format_text(format, args));
}

void SimGame::vPrintf(const char* format, va_list args) {
    state_->screen().print(format_text(format, args));
}

void SimGame::vDrawTextScreen(int x, int y, const char* format, va_list args) {
    // Screen text is stored with a default colour and a zero second corner; the formatted string
    // goes in the record's last field.
    state_->screen().draw(
        {DrawCall::TextScreen, x, y, 0, 0, BWAPI::Color(), false, format_text(format, args)});
}

void SimGame::drawLineMap(int x1, int y1, int x2, int y2, BWAPI::Color color) {
    state_->screen().draw({DrawCall::LineMap, x1, y1, x2, y2, color, false, {}});
}

void SimGame::drawCircleMap(int x, int y, int radius, BWAPI::Color color, bool isSolid) {
    // Circles store the radius in the third field and leave the fourth at zero.
    state_->screen().draw({DrawCall::CircleMap, x, y, radius, 0, color, isSolid, {}});
}

void SimGame::drawBoxMap(int left, int top, int right, int bottom, BWAPI::Color color, bool isSolid) {
    state_->screen().draw({DrawCall::BoxMap, left, top, right, bottom, color, isSolid, {}});
}

const std::vector<ScreenLine>& SimGame::printed_lines() const {
    return state_->screen().lines();
}

std::vector<ScreenLine> SimGame::printed_lines_from(std::size_t first) const {
    return state_->screen().lines_from(first);
}

const std::vector<std::string>& SimGame::sent_texts() const {
    return state_->screen().texts();
}

void SimGame::reportFailure(const char* what) {
    // A null message is recorded as an empty string.
    state_->screen().report_failure(what ? what : "");
}

const std::vector<std::string>& SimGame::reported_failures() const {
    return state_->screen().failures();
}

const std::vector<DrawCall>& SimGame::draw_calls() const {
    return state_->screen().draws();
}

} // namespace sim
