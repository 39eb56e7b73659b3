#include "experiment/ResultsArchive.h"

#include <fstream>
#include <stdexcept>

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include "config/TextFiles.h"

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

namespace vorn {

bool read_results_file(const std::string& path, std::vector<TestRunner::TestData>& games) {
    std::ifstream in(path);
    if (!in) {
        return false;
    }
    std::vector<TestRunner::TestData> loaded;
    try {
        boost::archive::text_iarchive archive(in);
        archive >> loaded;
    } catch (const std::exception& e) {
        throw std::runtime_error("Could not read results file " + path + ": " + e.what());
    }
    games = std::move(loaded);
    return true;
}

bool write_results_file(const std::string& path, const std::vector<TestRunner::TestData>& games) {
    return replace_file(path, [&games](std::ostream& out) {
        boost::archive::text_oarchive archive(out);
        archive << games;
    });
}

} // namespace vorn
