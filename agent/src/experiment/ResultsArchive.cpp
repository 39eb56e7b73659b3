#include "experiment/ResultsArchive.h"

#include <optional>
#include <sstream>
#include <stdexcept>

#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include "fileio/ReplaceFile.h"
#include "pluginlib/ArchiveTokens.h"
#include "pluginlib/BoundedArchive.h"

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

namespace {

// A series of a hundred thousand games with dozens of selections each stays far below this.
constexpr std::size_t max_results_bytes = std::size_t(256) << 20;

std::vector<TestRunner::TestData> read_games(ArchiveTokens& tokens) {
    BoundedArchive archive(tokens);
    std::vector<TestRunner::TestData> games;
    archive >> games;
    return games;
}

} // namespace

std::vector<TestRunner::TestData> parse_results(std::string text) {
    ArchiveTokens tokens(std::move(text));
    return read_games(tokens);
}

bool read_results_file(const std::string& path, std::vector<TestRunner::TestData>& games) {
    try {
        std::optional<ArchiveTokens> tokens = open_archive_file(path, max_results_bytes);
        if (!tokens) {
            return false;
        }
        games = read_games(*tokens);
    } catch (const std::exception& e) {
        throw std::runtime_error("Could not read results file " + path + ": " + e.what());
    }
    return true;
}

std::string format_results(const std::vector<TestRunner::TestData>& games) {
    std::ostringstream out;
    {
        boost::archive::text_oarchive archive(out);
        archive << games;
    } // the archive ends with its end of line
    return out.str();
}

std::string write_results_file(const std::string& path, const std::vector<TestRunner::TestData>& games) {
    return fileio::replace_file(path, format_results(games));
}

} // namespace vorn
