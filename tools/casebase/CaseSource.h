#pragma once
// The readable source of a case base: situations of a game, each with the plans that fit it.
// The format is described in this folder's README.md.
#include <stdexcept>
#include <string>
#include <vector>

#include "casebase/Gamestate.h"
#include "casebase/PlanItem.h"

namespace casemaker {

// One way of playing a situation.
struct Variant {
    std::string name;
    std::vector<vorn::PlanItem> plan;
};

// A situation: the game state in which its plans fit, and those plans.
struct Situation {
    std::string name;
    vorn::Gamestate state;
    std::vector<Variant> variants;
};

// Input that is not a case source; the message starts with "file:line: " (or "file: " when
// no line is to blame).
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a case source from text; `file_name` names it in error messages. Throws SourceError.
std::vector<Situation> parse_case_source(const std::string& text, const std::string& file_name);

// Reads a case source from a file. Throws SourceError, also when the file cannot be read.
std::vector<Situation> load_case_source(const std::string& path);

} // namespace casemaker
