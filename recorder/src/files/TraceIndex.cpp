#include "files/TraceIndex.h"

#include <cstddef>
#include <optional>
#include <sstream>

#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include "fileio/ReplaceFile.h"
#include "pluginlib/ArchiveTokens.h"

namespace vorn {

namespace {

// Hundreds of thousands of replay keys; a larger file is not an index.
constexpr std::size_t max_index_bytes = std::size_t(64) << 20;

// Reads key by key, so that a damaged index keeps every key before the damage. Nothing is
// allocated from the stored count: the keys are appended as they are read.
void read_keys(ArchiveTokens& tokens, std::vector<std::string>& keys) {
    tokens.header();
    tokens.boolean("the tracking flag of the list");
    tokens.unsigned_integer("the class version of the list", ~0u);
    const unsigned long long count = tokens.unsigned_integer("the number of keys", ~0ull);
    if (tokens.has_item_versions()) {
        tokens.unsigned_integer("the item version", ~0u);
    }
    for (unsigned long long i = 0; i < count; ++i) {
        keys.push_back(tokens.string("a key"));
    }
    // Keys after the counted ones (a count too small) or anything else there would be lost by
    // the next rewrite: the index is damaged.
    if (!tokens.at_end()) {
        throw ArchiveError("data after the last of " + std::to_string(count) + " keys at byte " +
                           std::to_string(tokens.next_token_position()));
    }
}

std::string damage_after(const std::vector<std::string>& keys, const std::string& what) {
    return "damaged after " + std::to_string(keys.size()) + " keys: " + what;
}

} // namespace

std::string parse_trace_index(std::string text, std::vector<std::string>& keys) {
    keys.clear();
    ArchiveTokens tokens(std::move(text));
    try {
        read_keys(tokens, keys);
    } catch (const ArchiveError& damage) {
        return damage_after(keys, damage.what());
    }
    return "";
}

std::string read_trace_index(const std::string& path, std::vector<std::string>& keys) {
    keys.clear();
    // Read through a window: only the keys are held, never the file's text besides them.
    std::optional<ArchiveTokens> tokens;
    try {
        tokens = open_archive_file(path, max_index_bytes);
    } catch (const ArchiveError& unreadable) {
        return unreadable.what();
    }
    if (!tokens) {
        return "";
    }
    try {
        read_keys(*tokens, keys);
    } catch (const ArchiveError& damage) {
        return path + " is " + damage_after(keys, damage.what());
    }
    return "";
}

std::string format_trace_index(const std::vector<std::string>& keys) {
    std::ostringstream out;
    {
        boost::archive::text_oarchive archive(out);
        archive << keys;
    } // the archive ends with its end of line
    return out.str();
}

std::string write_trace_index(const std::string& path, const std::vector<std::string>& keys) {
    return fileio::replace_file(path, format_trace_index(keys));
}

} // namespace vorn
