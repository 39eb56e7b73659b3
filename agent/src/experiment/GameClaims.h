#pragma once
// The games of an experiment that processes are playing now. Hosts that share a game folder
// each claim a game before they play it, so that together they never play more games than the
// experiment asks for. The claims stand in "RESULTS.claims" beside the results file, one line
// "PID N" each (N tells apart the claims of one process), and are read and written only under
// the results file's lock.
#include <string>
#include <vector>

#include <sys/types.h>

namespace vorn {

struct GameClaim {
    pid_t process = 0;
    long number = 0;
    bool operator==(const GameClaim& other) const {
        return process == other.process && number == other.number;
    }
};

// "results/NAME.res.claims" for "results/NAME.res".
std::string claims_file_for(const std::string& results_path);

// The claims of the file at path whose process still runs: the claim of a process that is
// gone is void. None when there is no file. Throws std::runtime_error "Could not read claims
// file PATH: REASON" (with the line for a line that is not a claim) for anything else that is
// not a readable regular file of claims.
std::vector<GameClaim> live_claims(const std::string& path);

// Replaces the file with these claims. Returns "" on success, else why not.
std::string write_claims(const std::string& path, const std::vector<GameClaim>& claims);

// A claim for this process that no other claim of it has.
GameClaim new_claim();

} // namespace vorn
