/*
 * Turns a GameRecord into text of one "key value" pair per line and reads it back, the way a
 * game's process hands its record over. Fixed fields come first, then one sample line per timeline
 * entry, and the error line last. read_record takes the keys in any order but needs that error
 * line.
 */
#include "GameRecord.h"

#include <istream>
#include <ostream>
#include <stdexcept>

namespace playbench {

namespace {

// Fields go out in the exact order read_sample reads them back, so a new field needs the same
// place in both.
void write_sample(std::ostream& out, const Sample& s) {
    out << "sample " << s.frame << ' ' << s.army << ' ' << s.workers << ' ' << s.supply_used << ' '
        << s.supply_total << ' ' << s.minerals << ' ' << s.gas << ' ' << s.enemy_army << ' '
        << s.enemy_workers << ' ' << s.enemy_supply_used << ' ' << s.enemy_supply_total << '\n';
}

Sample read_sample(std::istream& in) {
    Sample s;
    in >> s.frame >> s.army >> s.workers >> s.supply_used >> s.supply_total >> s.minerals >> s.gas >>
        s.enemy_army >> s.enemy_workers >> s.enemy_supply_used >> s.enemy_supply_total;
    return s;
}

} // namespace

// Error, and any other number a record read back may carry, prints as error.
std::string outcome_name(Outcome outcome) {
    switch (outcome) {
    case Outcome::Won:
        return "won";
    case Outcome::Lost:
        return "lost";
    case Outcome::NoWinner:
        return "no winner";
    default:
        return "error";
    }
}

// Outcome goes out as its enum number, so Lost is 1 by the declared order; the map is written bare
// and is read back as one word.
void write_record(std::ostream& out, const GameRecord& record) {
    out << "map " << record.map << '\n'
        << "style " << opponent::style_name(record.style) << '\n'
        << "seed " << record.seed << '\n'
        << "outcome " << static_cast<int>(record.outcome) << '\n'
        << "frames " << record.frames << '\n'
        << "first_attack " << record.first_attack << '\n'
        << "peak_army " << record.peak_army << '\n'
        << "enemy_peak_army " << record.enemy_peak_army << '\n'
        << "blocked_frames " << record.blocked_frames << '\n'
        << "commands " << record.commands << '\n';
    for (const Sample& sample : record.timeline) {
        write_sample(out, sample);
    }
    // Last: the error may hold any text.
    out << "error " << record.error << '\n';
}

GameRecord read_record(std::istream& in) {
    GameRecord record;
    std::string key;
    bool complete = false;
    while (in >> key) {
        if (key == "map") {
            in >> record.map;
        } else if (key == "style") {
            std::string style;
            in >> style;
            // An unknown style name falls back to Attacking and does not fail the read.
            record.style = opponent::parse_style(style).value_or(opponent::Style::Attacking);
        } else if (key == "seed") {
            in >> record.seed;
        } else if (key == "outcome") {
            int outcome = 0;
            in >> outcome;
            record.outcome = static_cast<Outcome>(outcome);
        } else if (key == "frames") {
            in >> record.frames;
        } else if (key == "first_attack") {
            in >> record.first_attack;
        } else if (key == "peak_army") {
            in >> record.peak_army;
        } else if (key == "enemy_peak_army") {
            in >> record.enemy_peak_army;
        } else if (key == "blocked_frames") {
            in >> record.blocked_frames;
        } else if (key == "commands") {
            in >> record.commands;
        } else if (key == "sample") {
            record.timeline.push_back(read_sample(in));
        } else if (key == "error") {
            // Skips the one space after the key, so the error text keeps its own leading spaces;
            // an empty rest of line is accepted.
            in.get();
            std::getline(in, record.error);
            complete = true;
        } else {
            throw std::runtime_error("unknown key in a game record: " + key);
        }
        if (in.fail()) {
            throw std::runtime_error("malformed game record at " + key);
        }
    }
    if (!complete) {
        // If no key was read at all, the stream was empty; otherwise the error line never came.
        throw std::runtime_error(key.empty() ? "the game's record is empty"
                                             : "the game's record is cut short");
    }
    return record;
}

} // namespace playbench
