#pragma once
// Where the runner reports: the result lines and errors always, the screen's printf lines and
// progress lines unless quiet.
#include <ostream>
#include <string>

namespace runner {

struct Console {
    std::ostream& out;
    std::ostream& err;
    bool quiet = false;
    int game_number = 0;          // the game being played, for progress lines
    int progress_interval = 5000; // frames between progress lines

    void error(const std::string& message) const { err << "gamehost: " << message << std::endl; }
};

} // namespace runner
