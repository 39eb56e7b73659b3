#pragma once
// What the play benchmark keeps of one game: its outcome and what its replay shows.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include <opponent/ComputerPlayer.h>

namespace playbench {

enum class Outcome { Won, Lost, NoWinner, Error };

// One moment of the game, from the agent's side and the enemy's. Supply in whole units.
struct Sample {
    int frame = 0;
    int army = 0;    // supply of the completed units that are neither workers nor buildings
    int workers = 0; // completed workers
    int supply_used = 0;
    int supply_total = 0;
    int minerals = 0;
    int gas = 0;
    int enemy_army = 0;
    int enemy_workers = 0;
    int enemy_supply_used = 0;
    int enemy_supply_total = 0;
};

struct GameRecord {
    std::string map; // the map's file name without folder and extension
    opponent::Style style = opponent::Style::Attacking;
    std::uint64_t seed = 0;

    Outcome outcome = Outcome::Error;
    std::string error; // what went wrong when the outcome is Error
    int frames = 0;
    int first_attack = -1; // frame of the agent's first attack-move toward another start; -1: none
    int peak_army = 0;
    int enemy_peak_army = 0;
    int blocked_frames = 0; // frames with less than 2 supply free below the cap
    long long commands = 0; // commands the agent gave
    std::vector<Sample> timeline;
};

// One record as text, and back: how a game's process hands its record over. read_record throws
// std::runtime_error for a record that is malformed, empty or cut short (the error line, written
// last, is missing).
void write_record(std::ostream& out, const GameRecord& record);
GameRecord read_record(std::istream& in);

std::string outcome_name(Outcome outcome);

} // namespace playbench
