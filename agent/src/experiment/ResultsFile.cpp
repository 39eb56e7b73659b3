#include "experiment/ResultsFile.h"

#include <sstream>
#include <stdexcept>
#include <vector>

#include <boost/archive/text_oarchive.hpp>

#include "experiment/ResultsArchive.h"
#include "experiment/ResultsFields.h"
#include "fileio/ReadFile.h"
#include "fileio/ReplaceFile.h"
#include "pluginlib/ArchiveTokens.h"
#include "pluginlib/BoundedArchive.h"

namespace vorn {

namespace {

using TestData = TestRunner::TestData;

ResultsFileSummary summarise(ArchiveTokens& tokens) {
    ResultsFileSummary summary;
    summary.size = tokens.bytes_left();
    BoundedArchive archive(tokens);
    summary.library_version = tokens.library_version();
    archive.begin_vector<TestData>();
    summary.count_at = tokens.next_token_position();
    summary.games = archive.collection_count();
    TestData game;
    for (std::size_t i = 0; i < summary.games; ++i) {
        archive >> game;
        summary.has_selection = summary.has_selection || !game.selections.empty();
    }
    summary.games_end = tokens.position();
    if (!tokens.at_end()) {
        throw ArchiveError("data after the last of its " + std::to_string(summary.games) + " games at byte " +
                           std::to_string(tokens.position()));
    }
    return summary;
}

// The text the archive library writes for game after the games that summary describes: it
// describes a class (tracking and version) before its first object only, so a game written
// alone would describe what the file already has. An object like the earlier ones is written
// first and its text dropped.
std::string game_text(const TestData& game, const ResultsFileSummary& summary) {
    std::ostringstream out;
    std::streamoff start = 0;
    {
        boost::archive::text_oarchive archive(out, boost::archive::no_header);
        if (summary.games > 0) {
            TestData earlier;
            if (summary.has_selection) {
                earlier.selections.resize(1);
            }
            archive << static_cast<const TestData&>(earlier);
            start = out.tellp();
        }
        archive << game;
    }
    std::string text = out.str().substr(static_cast<std::size_t>(start));
    // The archive's own end of line ends the file, after the last game.
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text.empty() || text.front() == ' ' ? text : " " + text;
}

// A failure while the file is copied; what() says why.
class CopyFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The old file's bytes passed on to its replacement, a piece at a time.
class PieceCopy {
public:
    PieceCopy(fileio::RegularFile& from, fileio::FileReplacement& to)
        : from_(from), to_(to), buffer_(piece) {}

    // Copies the bytes up to the old file's position end.
    void copy_until(std::size_t end) {
        while (position_ < end) {
            if (begin_ == filled_ && !refill()) {
                throw CopyFailure(from_.path() + " ended before byte " + std::to_string(end));
            }
            const std::size_t count = std::min(end - position_, filled_ - begin_);
            write(std::string_view(buffer_.data() + begin_, count));
            begin_ += count;
            position_ += count;
        }
    }

    // Passes over the token at the current position without copying it.
    void skip_token() {
        while ((begin_ < filled_ || refill()) && !is_blank(buffer_[begin_])) {
            ++begin_;
            ++position_;
        }
    }

    void write(std::string_view bytes) {
        if (!to_.write(bytes)) {
            throw CopyFailure(to_.failure());
        }
    }

private:
    static constexpr std::size_t piece = std::size_t(1) << 20;

    static bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

    bool refill() {
        begin_ = 0;
        filled_ = from_.read(buffer_.data(), buffer_.size());
        return filled_ > 0;
    }

    fileio::RegularFile& from_;
    fileio::FileReplacement& to_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t filled_ = 0;
    std::size_t position_ = 0; // in the old file
};

// An archive of an older library version is written anew by this one, whole: its games are
// read whole first. Only the first game added to such a file takes this way.
std::string rewrite_whole(const std::string& path, const TestData& game) {
    std::vector<TestData> games;
    try {
        read_results_file(path, games);
    } catch (const std::exception& e) {
        return e.what();
    }
    games.push_back(game);
    return write_results_file(path, games);
}

} // namespace

std::optional<ResultsFileSummary> check_results_file(const std::string& path) {
    try {
        std::optional<ArchiveTokens> tokens = open_archive_file(path, max_results_bytes);
        if (!tokens) {
            return std::nullopt;
        }
        return summarise(*tokens);
    } catch (const std::exception& e) {
        throw std::runtime_error("Could not read results file " + path + ": " + e.what());
    }
}

std::string append_to_results_file(const std::string& path, const std::optional<ResultsFileSummary>& summary,
                                   const TestData& game) {
    if (!summary) {
        return write_results_file(path, {game});
    }
    if (summary->library_version != newest_archive_version()) {
        return rewrite_whole(path, game);
    }
    fileio::RegularFile old_file(path, max_results_bytes);
    if (!old_file.is_open()) {
        return path + " " + old_file.reason();
    }
    if (old_file.size() != summary->size) {
        return path + " changed while it was locked";
    }
    fileio::FileReplacement replacement(path);
    try {
        PieceCopy copy(old_file, replacement);
        copy.copy_until(summary->count_at);
        copy.skip_token();
        copy.write(std::to_string(summary->games + 1));
        copy.copy_until(summary->games_end);
        copy.write(game_text(game, *summary));
        copy.write("\n");
    } catch (const CopyFailure& e) {
        return e.what();
    } catch (const fileio::ReadError& e) {
        return e.what();
    }
    return replacement.commit();
}

} // namespace vorn
