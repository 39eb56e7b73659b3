#pragma once
// The one list of a recorded game's fields, in archive order: the archive library's writer and
// the bounded reader both go through it.
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include "experiment/TestRunner.h"

namespace boost {
namespace serialization {

template <class Archive>
void serialize(Archive& ar, vorn::TestRunner::SelectionData& s, const unsigned int) {
    ar& s.elapsed;
    ar& s.case_name;
    ar& s.score;
}

template <class Archive>
void serialize(Archive& ar, vorn::TestRunner::TestData& t, const unsigned int) {
    ar& t.number;
    ar& t.map_name;
    ar& t.enemy_race;
    ar& t.outcome;
    ar& t.error;
    ar& t.selections;
}

} // namespace serialization
} // namespace boost
