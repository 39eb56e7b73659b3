#pragma once
#include <random>

#include "casebase/Database.h"

namespace benchsupport {

// Makes case bases of the size and shape the recorded games give: about twenty unit entries
// per list (one per unit, as captures store them), a few research levels, plans of a dozen
// items, and one composite with two children for every twenty stored states.
class CaseBaseMaker {
public:
    explicit CaseBaseMaker(unsigned seed) : random_(seed) {}

    vorn::Database database(int stored_states);
    vorn::Gamestate state();

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    void fill(std::vector<vorn::Gamestate::Units>& list, const std::vector<int>& types, int entries,
              bool flag);
    vorn::Case make_case(int number);

    std::mt19937 random_;
};

} // namespace benchsupport
