#include "files/TraceIndex.h"

#include <cstddef>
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
}

} // namespace

std::string parse_trace_index(std::string text, std::vector<std::string>& keys) {
    keys.clear();
    ArchiveTokens tokens(std::move(text));
    try {
        read_keys(tokens, keys);
    } catch (const ArchiveError& damage) {
        return std::string("damaged after ") + std::to_string(keys.size()) + " keys: " + damage.what();
    }
    return "";
}

std::string read_trace_index(const std::string& path, std::vector<std::string>& keys) {
    keys.clear();
    std::string text;
    try {
        if (!read_archive_file(path, max_index_bytes, text)) {
            return "";
        }
    } catch (const ArchiveError& too_large) {
        return too_large.what();
    }
    const std::string damage = parse_trace_index(std::move(text), keys);
    return damage.empty() ? "" : path + " is " + damage;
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
