#pragma once
// The simulation's own computer player (Protoss). It gives its orders through BWAPI::Unit
// commands with the game's acting player set to its player, exactly as a plug-in would. Its
// choices (opening, timings, when and where it expands and attacks) come from the game's seed
// and its player's id: one seed plays the same game twice.
#include <memory>
#include <optional>
#include <string>

#include <sim/SimGame.h>

namespace opponent {

enum class Style {
    Passive,   // mines and builds, never attacks
    Attacking, // builds an army, attacks the enemy start in waves, then hunts every other enemy
               // building; takes a new base when its fields run low
};

// "passive" or "attack"; nothing for any other text.
std::optional<Style> parse_style(const std::string& text);
std::string style_name(Style style);

class ComputerPlayer {
public:
    ComputerPlayer(sim::SimGame& game, BWAPI::Player* player, Style style);
    ~ComputerPlayer();
    ComputerPlayer(const ComputerPlayer&) = delete;
    ComputerPlayer& operator=(const ComputerPlayer&) = delete;

    // Gives this frame's orders. The game's acting player is the computer's player during the
    // call and is restored afterwards.
    void play_frame();

    BWAPI::Player* player() const;
    Style style() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace opponent
