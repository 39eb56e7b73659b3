#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "casebase/Case.h"
#include "casebase/Gamestate.h"
#include "casebase/ScannedCase.h"

namespace vorn {

// The fields of stored cases that the agent reads, packed: whole numbers as variable-length
// bytes (small magnitudes take one byte), floats as their four bytes, a name as its length and
// its bytes. A case takes a few hundred bytes so, where its archive text takes over a thousand
// and a Case with its vectors and maps more still; it is unpacked only when it is chosen.

// The most bytes that pack_state or pack_case may write for a state or a case.
std::size_t packed_state_bound(const ScannedState& state);
std::size_t packed_case_bound(const ScannedCase& stored);
// Writes a state, or a case (its name, its state and its plan), from `out` on; returns the end
// of what was written. `out` must have room for the bound above.
unsigned char* pack_state(const ScannedState& state, unsigned char* out);
unsigned char* pack_case(const ScannedCase& stored, unsigned char* out);

// Reads back what pack_state and pack_case wrote, from its first byte on.
class Unpacker {
public:
    explicit Unpacker(const unsigned char* packed) : next_(packed) {}

    // A Gamestate with the packed fields; the fields the agent does not read (the map's name,
    // the entries' flags and spare fields) keep their defaults.
    Gamestate state();
    // A Case with its name, state and plan; its spare fields keep their defaults.
    Case stored_case();
    // The state of a packed case, its name read past.
    Gamestate case_state();

private:
    unsigned long long unsigned_number();
    int integer();
    float single();
    std::vector<Gamestate::Units> units();
    std::map<int, int> research();
    PlanItem plan_item();
    std::string name();

    const unsigned char* next_;
};

} // namespace vorn
