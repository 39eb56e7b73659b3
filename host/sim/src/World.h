#pragma once
// The inside of SimGame: one game's state and the mechanics that advance it. The world owns
// its parts, each a class of its own that keeps its state to itself: the units and players
// (Population), where units go (Movement), mining (Economy), building (Construction),
// training and research (Production), Zerg larvae (Larvae), fights (Combat), the Archon
// warp (ArchonWarp), where buildings may stand (Placement), the orders units take (Orders),
// the log of accepted commands and their replay (CommandLog), what a player sees (Vision),
// how the game ends (Outcome) and what the plug-in shows (Screen). The parts reach each
// other through the world.
#include <memory>
#include <string>
#include <vector>

#include <sim/SimGame.h>

#include "ArchonWarp.h"
#include "BackgroundWork.h"
#include "Combat.h"
#include "CommandLog.h"
#include "Construction.h"
#include "Economy.h"
#include "Larvae.h"
#include "Movement.h"
#include "Orders.h"
#include "Outcome.h"
#include "Placement.h"
#include "Population.h"
#include "Production.h"
#include "Screen.h"
#include "Vision.h"

namespace sim::detail {

class World {
public:
    World(Map map, std::vector<PlayerSpec> specs, GameOptions options);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Simulates one frame: every living unit acts once, in id order, then the end of the game
    // is checked and the commands recorded for the new frame are applied.
    void step();
    int frame() const { return frame_; }
    const Map& map() const { return map_; }
    const GameOptions& options() const { return options_; }

    // The plug-in's player (null in a replay or without one) and the player whose commands
    // are checked now (the viewer of what units are accessible).
    SimPlayer* self() const { return self_; }
    SimPlayer* acting() const { return acting_; }
    void set_acting(SimPlayer* player) { acting_ = player; }

    // The game's flags and settings (BWAPI::Game).
    bool complete_map_information() const { return complete_map_information_; }
    void enable_complete_map_information() { complete_map_information_ = true; }
    bool user_input() const { return user_input_; }
    void enable_user_input() { user_input_ = true; }
    bool gui() const { return gui_; }
    void set_gui(bool enabled) { gui_ = enabled; }
    int local_speed() const { return local_speed_; }
    void set_local_speed(int speed) { local_speed_ = speed; }

    // Text the user typed, for the module's onSendText.
    void add_user_text(std::string text) { user_texts_.push_back(std::move(text)); }
    std::vector<std::string> take_user_texts();

    // What the plug-in began beside the game; shared with its tokens, which may outlive the game.
    BackgroundWorkTracker& background_work() { return *background_work_; }

    Population& population() { return population_; }
    const Population& population() const { return population_; }
    Movement& movement() { return movement_; }
    const Movement& movement() const { return movement_; }
    Economy& economy() { return economy_; }
    Construction& construction() { return construction_; }
    Production& production() { return production_; }
    Larvae& larvae() { return larvae_; }
    Combat& combat() { return combat_; }
    const Combat& combat() const { return combat_; }
    ArchonWarp& archon_warp() { return archon_warp_; }
    const Placement& placement() const { return placement_; }
    Orders& orders() { return orders_; }
    CommandLog& command_log() { return command_log_; }
    const CommandLog& command_log() const { return command_log_; }
    Vision& vision() { return vision_; }
    const Vision& vision() const { return vision_; }
    Outcome& outcome() { return outcome_; }
    const Outcome& outcome() const { return outcome_; }
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

private:
    void act(SimUnit& unit);

    const Map map_;
    const GameOptions options_;
    int frame_ = 0;
    SimPlayer* self_ = nullptr;
    SimPlayer* acting_ = nullptr;
    bool complete_map_information_ = false;
    bool user_input_ = false;
    bool gui_ = true;
    int local_speed_ = -1;
    std::vector<std::string> user_texts_;
    std::shared_ptr<BackgroundWorkTracker> background_work_ = std::make_shared<BackgroundWorkTracker>();

    // In the order of their construction: each may use those before it.
    Screen screen_;
    Outcome outcome_;
    CommandLog command_log_;
    Vision vision_;
    Movement movement_;
    Population population_;
    Placement placement_;
    Economy economy_;
    Construction construction_;
    Production production_;
    Larvae larvae_;
    Combat combat_;
    ArchonWarp archon_warp_;
    Orders orders_;
};

} // namespace sim::detail
