#pragma once
// The simulated game: the one implementation of BWAPI::Game, Player and Unit.
// This header is the contract that tests, the runner and the terrain analysis use; the
// simulation's inside is private to host/sim.
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <BWAPI.h>
#include <sim/Map.h>

namespace sim {

struct PlayerSpec {
    std::string name;
    BWAPI::Race race = BWAPI::Races::Protoss;
};

struct GameOptions {
    std::uint64_t seed = 1;
    int frame_limit = 86400; // frames; the game ends with no winner when reached
    bool replay = false;     // Game::isReplay; self() and enemy() are null
    int self_index = 0;      // index into the players of the plug-in's player; -1: none
    bool start_units = true; // a depot and 4 workers at each player's start location
    int replay_frame_count = 0;
    std::string map_path_name; // Game::mapPathName; defaults to the map's path
    std::string map_file_name; // Game::mapFileName; defaults to the map's file name
};

enum class EventKind { Create, Destroy, Morph, Show, Hide, Renegade };

struct UnitEvent {
    EventKind kind;
    BWAPI::Unit* unit;
};

// Leave: the player left the game (leaveGame).
enum class CommandKind { AttackUnit, AttackMove, Move, Gather, Build, Train, Upgrade, UseTech, Stop, Leave };

// An accepted order, as a replay stores it.
struct Command {
    int frame = 0;
    int player = 0; // player id
    int unit = 0;   // unit id
    CommandKind kind = CommandKind::Stop;
    int target_unit = -1;
    int x = 0, y = 0; // pixels for positions, tiles for Build
    int type = 0;     // UnitType, UpgradeType or TechType id
};

struct ScreenLine {
    int frame;
    std::string text;
};

struct DrawCall {
    enum Kind { TextScreen, LineMap, CircleMap, BoxMap } kind;
    int x1, y1, x2, y2; // radius in x2 for circles
    BWAPI::Color color;
    bool solid;
    std::string text;
};

class SimGame : public BWAPI::Game {
public:
    // Players get ids 0..k-1 in the order given; the neutral player is id k.
    SimGame(Map map, std::vector<PlayerSpec> players, GameOptions options);
    ~SimGame() override;
    SimGame(const SimGame&) = delete;
    SimGame& operator=(const SimGame&) = delete;

    // --- Stepping ---------------------------------------------------------------------
    // Simulates one frame: the frame count goes up by one, orders advance, the frame's unit
    // events are queued. Does nothing once the game is over.
    void step();
    // The unit events queued since the last call, in the order they happened.
    std::vector<UnitEvent> take_events();
    bool is_over() const;
    // The winning player, or null (no winner yet, or the frame limit ended the game).
    BWAPI::Player* winner() const;
    // A hash of the whole game state; equal games give equal hashes frame by frame.
    std::uint64_t state_hash() const;

    // --- Test and host API ------------------------------------------------------------
    const Map& map() const;
    const GameOptions& options() const;
    BWAPI::Player* player(int id) const; // same as getPlayer
    // Places a unit with its centre at the pixel (a building: at the tile's footprint).
    BWAPI::Unit* spawn(BWAPI::Player* owner, BWAPI::UnitType type, BWAPI::Position position,
                       bool completed = true);
    BWAPI::Unit* spawn_building(BWAPI::Player* owner, BWAPI::UnitType type, BWAPI::TilePosition top_left,
                                bool completed = true);
    void kill(BWAPI::Unit* unit);
    void set_resources(BWAPI::Player* player, int minerals, int gas);
    void set_hit_points(BWAPI::Unit* unit, int hit_points);
    void select(const std::vector<BWAPI::Unit*>& units);
    void force_victory(BWAPI::Player* player);
    // Ends the game now with no winner.
    void end_without_winner();
    // Changes a unit's type as the game's morphs do, with a Morph event.
    void morph(BWAPI::Unit* unit, BWAPI::UnitType new_type);
    // Queues an event without changing the game (for hosts' tests of unusual events).
    void inject_event(EventKind kind, BWAPI::Unit* unit);
    // Text the user typed; the session passes it to the module's onSendText.
    void inject_user_text(const std::string& text);
    std::vector<std::string> take_user_texts();

    // Commands are checked against the acting player: the plug-in's player normally, the
    // built-in computer player while it plays, a replay's recorded player while it replays.
    void set_acting_player(BWAPI::Player* player);
    BWAPI::Player* acting_player() const;
    // Every accepted command so far, in order.
    const std::deque<Command>& command_log() const;
    // Replays: recorded commands are applied at their frames, as their players.
    void schedule_commands(std::vector<Command> commands);

    // Whether leaveGame was called, and by which player.
    bool left_game() const;
    BWAPI::Player* leaver() const;

    // Background work the plug-in began (BWAPI::Game::beginBackgroundWork, the terrain
    // analysis): waits until all of it has ended, at most `limit`. False when the limit ran out;
    // the work running then is not waited for again. The session never waits by itself: a host
    // that wants a fixed point for the work's end calls this after a callback.
    bool wait_for_background_work(std::chrono::milliseconds limit);

    // Screen output recorded for tests and the runner.
    const std::vector<ScreenLine>& printed_lines() const;
    // A copy of the lines from index `first` on, safe while another thread prints.
    std::vector<ScreenLine> printed_lines_from(std::size_t first) const;
    const std::vector<std::string>& sent_texts() const;
    // What the plug-in reported with reportFailure, in order.
    const std::vector<std::string>& reported_failures() const;
    // Draw calls of the current frame (cleared when a frame starts).
    const std::vector<DrawCall>& draw_calls() const;
    int local_speed() const;

    // --- BWAPI::Game --------------------------------------------------------------------
    int getFrameCount() const override;
    int getReplayFrameCount() const override;
    bool isReplay() const override;
    BWAPI::Player* self() const override;
    BWAPI::Player* enemy() const override;
    BWAPI::Player* neutral() const override;
    BWAPI::PlayerSet getPlayers() const override;
    BWAPI::Player* getPlayer(int id) const override;
    BWAPI::Unit* getUnit(int id) const override;
    const BWAPI::UnitSet& getAllUnits() const override;
    BWAPI::UnitSet getSelectedUnits() const override;
    BWAPI::UnitSet getStaticMinerals() const override;
    BWAPI::UnitSet getStaticGeysers() const override;
    std::set<BWAPI::TilePosition> getStartLocations() const override;
    BWAPI::UnitSet getUnitsOnTile(int tileX, int tileY) const override;
    int mapWidth() const override;
    int mapHeight() const override;
    std::string mapName() const override;
    std::string mapFileName() const override;
    std::string mapPathName() const override;
    std::string mapHash() const override;
    bool isWalkable(int walkX, int walkY) const override;
    int getGroundHeight(int tileX, int tileY) const override;
    bool isBuildable(int tileX, int tileY, bool includeBuildings = false) const override;
    bool hasPath(BWAPI::Position source, BWAPI::Position destination) const override;
    bool canBuildHere(const BWAPI::Unit* builder, BWAPI::TilePosition position, BWAPI::UnitType type,
                      bool checkExplored = false) const override;
    void enableFlag(int flag) override;
    bool isFlagEnabled(int flag) const override;
    void setGUI(bool enabled) override;
    bool isGUIEnabled() const override;
    void setLocalSpeed(int speed) override;
    void leaveGame() override;
    void drawLineMap(int x1, int y1, int x2, int y2, BWAPI::Color color) override;
    void drawCircleMap(int x, int y, int radius, BWAPI::Color color, bool isSolid = false) override;
    void drawBoxMap(int left, int top, int right, int bottom, BWAPI::Color color,
                    bool isSolid = false) override;
    BackgroundWork beginBackgroundWork() override;
    void reportFailure(const char* what) override;

protected:
    void vSendText(const char* format, va_list args) override;
    void vPrintf(const char* format, va_list args) override;
    void vDrawTextScreen(int x, int y, const char* format, va_list args) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace sim
