/*
 * Reads and writes the claims file of a results file and makes new claims. live_claims reads the
 * file with a size bound, parses each line as "PID N" and keeps only claims whose process still
 * runs; write_claims writes a list back whole in the same form. new_claim numbers a process's
 * claims from a counter shared by all its threads.
 */
#include "experiment/GameClaims.h"

#include <atomic>
#include <cstdint>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include "config/TextFiles.h"
#include "fileio/Process.h"
#include "fileio/ReadFile.h"
#include "fileio/ReplaceFile.h"

namespace vorn {

namespace {

// A line per process that plays a game: a few bytes for each of them.
constexpr std::size_t max_claims_bytes = 1 << 20;

// A line must hold exactly two numbers, the first from 1 to INT32_MAX: "123 4" is a claim, "123 4
// x" and "0 4" are not. The message quotes at most 40 characters of the line.
GameClaim parse_claim(const std::string& line, const std::string& path, int line_number) {
    std::istringstream in(line);
    long long process = 0;
    long number = 0;
    std::string rest;
    if (!(in >> process >> number) || (in >> rest) || process <= 0 || process > INT32_MAX) {
        throw std::runtime_error("Could not read claims file " + path + ":" + std::to_string(line_number) +
                                 ": \"" + line.substr(0, 40) + "\" is not a claim (\"PID N\")");
    }
    return GameClaim{static_cast<pid_t>(process), number};
}

} // namespace

std::string claims_file_for(const std::string& results_path) {
    return results_path + ".claims";
}

std::vector<GameClaim> live_claims(const std::string& path) {
    // At most max_claims_bytes (1 MiB) are read.
    const fileio::ReadResult read = fileio::read_regular_file(path, max_claims_bytes);
    std::vector<GameClaim> claims;
    // No file means no claims yet, not an error.
    if (read.missing()) {
        return claims;
    }
    if (!read.ok()) {
        throw std::runtime_error("Could not read claims file " + path + ": it " + read.reason);
    }
    std::istringstream in(read.text);
    std::string line;
    for (int line_number = 1; read_line(in, line); ++line_number) {
        const GameClaim claim = parse_claim(line, path, line_number);
        // Claims of processes that are gone are dropped from the result only; the file keeps them
        // until it is written back.
        if (fileio::process_is_running(claim.process)) {
            claims.push_back(claim);
        }
    }
    return claims;
}

std::string write_claims(const std::string& path, const std::vector<GameClaim>& claims) {
    std::string text;
    for (const GameClaim& claim : claims) {
        // An empty list gives an empty file.
        text += std::to_string(claim.process) + " " + std::to_string(claim.number) + "\n";
    }
    return fileio::replace_file(path, text);
}

GameClaim new_claim() {
    static std::atomic<long> claims_made{0};
    // Pre-increment makes a process's first claim number 1.
    return GameClaim{::getpid(), ++claims_made};
}

} // namespace vorn
