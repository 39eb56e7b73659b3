#include <sim/SimGame.h>

#include "GameState.h"

namespace sim {

using namespace BWAPI;
using detail::SimPlayer;
using detail::SimUnit;

namespace {
SimUnit* sim_unit(Unit* u) {
    return dynamic_cast<SimUnit*>(u);
}
const SimUnit* sim_unit(const Unit* u) {
    return dynamic_cast<const SimUnit*>(u);
}
SimPlayer* sim_player(Player* p) {
    return dynamic_cast<SimPlayer*>(p);
}
} // namespace

SimGame::SimGame(Map map, std::vector<PlayerSpec> players, GameOptions options)
    : state_(std::make_unique<State>(std::move(map), std::move(players), std::move(options))) {}

SimGame::~SimGame() {
    if (Broodwar == this) {
        Broodwar = nullptr;
    }
}

void SimGame::step() {
    state_->step();
}

std::vector<UnitEvent> SimGame::take_events() {
    std::vector<UnitEvent> events;
    events.swap(state_->events);
    return events;
}

bool SimGame::is_over() const {
    return state_->over;
}
Player* SimGame::winner() const {
    return state_->winner;
}
std::uint64_t SimGame::state_hash() const {
    return state_->hash();
}
const Map& SimGame::map() const {
    return state_->map;
}
const GameOptions& SimGame::options() const {
    return state_->options;
}
Player* SimGame::player(int id) const {
    return state_->player_by_id(id);
}

Unit* SimGame::spawn(Player* owner, UnitType type, Position position, bool completed) {
    if (type.isBuilding()) {
        return spawn_building(owner, type, TilePosition(position), completed);
    }
    SimUnit* u = state_->create_unit(type, sim_player(owner),
                                     {static_cast<double>(position.x()), static_cast<double>(position.y())},
                                     completed);
    if (type.isResourceContainer()) {
        u->resources = 1500;
    }
    return u;
}

Unit* SimGame::spawn_building(Player* owner, UnitType type, TilePosition top_left, bool completed) {
    SimUnit* u = state_->create_building(type, sim_player(owner), top_left, completed);
    if (type.isResourceContainer()) {
        u->resources = type.isMineralField() ? 1500 : 5000;
    }
    return u;
}

void SimGame::kill(Unit* unit) {
    if (SimUnit* u = sim_unit(unit)) {
        state_->destroy_unit(*u);
    }
}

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
    if (hit_points <= 0) {
        state_->destroy_unit(*u);
        return;
    }
    u->hp = hit_points * detail::hp_scale;
}

void SimGame::select(const std::vector<Unit*>& units) {
    state_->selected.clear();
    for (Unit* unit : units) {
        if (SimUnit* u = sim_unit(unit); u && u->alive) {
            state_->selected.push_back(u);
        }
    }
}

void SimGame::force_victory(Player* player) {
    state_->end_game(sim_player(player));
}
void SimGame::end_without_winner() {
    state_->end_game(nullptr);
}

void SimGame::morph(Unit* unit, UnitType new_type) {
    if (SimUnit* u = sim_unit(unit)) {
        state_->morph_unit(*u, new_type);
    }
}

void SimGame::inject_event(EventKind kind, Unit* unit) {
    state_->events.push_back({kind, unit});
}

void SimGame::inject_user_text(const std::string& text) {
    state_->user_texts.push_back(text);
}

std::vector<std::string> SimGame::take_user_texts() {
    std::vector<std::string> texts;
    texts.swap(state_->user_texts);
    return texts;
}

void SimGame::set_acting_player(Player* player) {
    state_->acting = sim_player(player); // what it sees is kept per viewer
}

Player* SimGame::acting_player() const {
    return state_->acting;
}
const std::deque<Command>& SimGame::command_log() const {
    return state_->log;
}

void SimGame::schedule_commands(std::vector<Command> commands) {
    std::stable_sort(commands.begin(), commands.end(),
                     [](const Command& a, const Command& b) { return a.frame < b.frame; });
    state_->scheduled = std::move(commands);
    state_->next_scheduled = 0;
    state_->apply_due_commands();
}

bool SimGame::left_game() const {
    return state_->left;
}
Player* SimGame::leaver() const {
    return state_->leaver;
}

// --- BWAPI::Game queries ---

int SimGame::getFrameCount() const {
    return state_->frame;
}
int SimGame::getReplayFrameCount() const {
    return state_->options.replay_frame_count;
}
bool SimGame::isReplay() const {
    return state_->options.replay;
}
Player* SimGame::self() const {
    return state_->self_player;
}

Player* SimGame::enemy() const {
    if (!state_->self_player) {
        return nullptr;
    }
    for (const auto& p : state_->players) {
        if (!p->neutral && p.get() != state_->self_player) {
            return p.get();
        }
    }
    return nullptr;
}

Player* SimGame::neutral() const {
    return state_->neutral_player();
}

PlayerSet SimGame::getPlayers() const {
    PlayerSet set;
    for (const auto& p : state_->players) {
        set.insert(set.end(), p.get());
    }
    return set;
}

Player* SimGame::getPlayer(int id) const {
    return state_->player_by_id(id);
}

Unit* SimGame::getUnit(int id) const {
    if (id < 0 || id >= static_cast<int>(state_->units.size())) {
        return nullptr;
    }
    SimUnit* u = state_->units[static_cast<std::size_t>(id)].get();
    return state_->accessible(*u) ? u : nullptr;
}

const UnitSet& SimGame::getAllUnits() const {
    return state_->accessible_units();
}

UnitSet SimGame::getSelectedUnits() const {
    UnitSet set;
    for (SimUnit* u : state_->selected) {
        if (state_->accessible(*u)) {
            set.insert(u);
        }
    }
    return set;
}

UnitSet SimGame::getStaticMinerals() const {
    return UnitSet(state_->static_minerals.begin(), state_->static_minerals.end());
}
UnitSet SimGame::getStaticGeysers() const {
    return UnitSet(state_->static_geysers.begin(), state_->static_geysers.end());
}

std::set<TilePosition> SimGame::getStartLocations() const {
    return std::set<TilePosition>(state_->map.start_locations.begin(), state_->map.start_locations.end());
}

UnitSet SimGame::getUnitsOnTile(int tx, int ty) const {
    UnitSet set;
    if (!state_->map.inside(tx, ty)) {
        return set;
    }
    detail::Point centre{tx * 32.0 + 16, ty * 32.0 + 16};
    state_->grid.for_each_near(centre, 160, [&](SimUnit& u) {
        if (!u.alive || u.inside || !state_->accessible(u)) {
            return;
        }
        bool on_tile = false;
        if (u.type.isBuilding() || u.is_resource()) {
            TilePosition tl = state_->footprint_top_left(u);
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
    return state_->map.width;
}
int SimGame::mapHeight() const {
    return state_->map.height;
}
std::string SimGame::mapName() const {
    return state_->map.name;
}

std::string SimGame::mapFileName() const {
    return state_->options.map_file_name.empty() ? state_->map.file_name : state_->options.map_file_name;
}

std::string SimGame::mapPathName() const {
    if (!state_->options.map_path_name.empty()) {
        return state_->options.map_path_name;
    }
    return state_->map.path.empty() ? state_->map.file_name : state_->map.path;
}

std::string SimGame::mapHash() const {
    return state_->map.content_hash();
}

bool SimGame::isWalkable(int walkX, int walkY) const {
    return walkX >= 0 && walkY >= 0 && state_->map.is_walkable(walkX / 4, walkY / 4);
}

int SimGame::getGroundHeight(int tx, int ty) const {
    return state_->map.level(tx, ty);
}

bool SimGame::isBuildable(int tx, int ty, bool includeBuildings) const {
    return state_->map.is_buildable(tx, ty) && (!includeBuildings || !state_->occupied(tx, ty));
}

bool SimGame::hasPath(Position source, Position destination) const {
    auto component = [&](Position p) {
        if (p.x() < 0 || p.y() < 0) {
            return -1;
        }
        return state_->paths.component(p.x() / 32, p.y() / 32);
    };
    int a = component(source);
    return a >= 0 && a == component(destination);
}

bool SimGame::canBuildHere(const Unit* builder, TilePosition position, UnitType type, bool) const {
    const SimUnit* b = sim_unit(builder);
    const SimPlayer* player = b ? b->owner : state_->acting;
    return state_->can_build_here(b, position, type, player, false);
}

void SimGame::enableFlag(int flag) {
    if (flag == Flag::CompleteMapInformation) {
        state_->complete_map_information = true;
    } else if (flag == Flag::UserInput) {
        state_->user_input = true;
    }
}

bool SimGame::isFlagEnabled(int flag) const {
    if (flag == Flag::CompleteMapInformation) {
        return state_->complete_map_information;
    }
    return flag == Flag::UserInput && state_->user_input;
}

void SimGame::setGUI(bool enabled) {
    state_->gui = enabled;
}
bool SimGame::isGUIEnabled() const {
    return state_->gui;
}
void SimGame::setLocalSpeed(int speed) {
    state_->local_speed = speed;
}
int SimGame::local_speed() const {
    return state_->local_speed;
}
void SimGame::leaveGame() {
    state_->leave(state_->options.replay ? nullptr : state_->acting);
}

} // namespace sim
