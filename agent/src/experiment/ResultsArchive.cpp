/*
 * Reads and writes the results file whole, as a text archive of the game records. Reading goes
 * through a bounded token reader and requires the archive to end exactly after the last game;
 * writing builds the archive text first and then replaces the file whole.
 */
#include "experiment/ResultsArchive.h"

#include <optional>
#include <sstream>
#include <stdexcept>

#include <boost/archive/text_oarchive.hpp>

#include "experiment/ResultsFields.h"
#include "fileio/ReplaceFile.h"
#include "pluginlib/ArchiveTokens.h"
#include "pluginlib/BoundedArchive.h"

namespace vorn {

namespace {

std::vector<TestRunner::TestData> read_games(ArchiveTokens& tokens) {
    BoundedArchive archive(tokens);
    std::vector<TestRunner::TestData> games;
    archive >> games;
    // Anything after the games makes the text invalid, with its byte position in the message.
    if (!tokens.at_end()) {
        throw ArchiveError("data after the last of its " + std::to_string(games.size()) + " games at byte " +
                           std::to_string(tokens.position()));
    }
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
        // No tokens means no file.
        if (!tokens) {
            return false;
        }
        // games is assigned only after the whole read succeeds, so a throw leaves it unchanged.
        games = read_games(*tokens);
    } catch (const std::exception& e) {
        // Every failure, parse or file, gets the path and the same prefix.
        throw std::runtime_error("Could not read results file " + path + ": " + e.what());
    }
    return true;
}

std::string format_results(const std::vector<TestRunner::TestData>& games) {
    std::ostringstream out;
    {
        // The archive is destroyed before out is read so that all its text is flushed into out.
        boost::archive::text_oarchive archive(out);
        archive << games;
    } // the archive ends with its end of line
    return out.str();
}

std::string write_results_file(const std::string& path, const std::vector<TestRunner::TestData>& games) {
    return fileio::replace_file(path, format_results(games));
}

} // namespace vorn
