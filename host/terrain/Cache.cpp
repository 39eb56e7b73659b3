/*
 * Serialises AnalysisData to a line-based text format with a trailing FNV-1a checksum, reads it
 * back, and maps a map hash to a file in the cache folder. Writing goes through cache_text and
 * then replace_file. Reading goes through read_regular_file and then parse_cache_text, which
 * checks the checksum first, then the header, then each section through Reader in a fixed order,
 * and finally is_consistent. Any mismatch yields nothing, so a bad file acts as a cache miss.
 */
#include "Cache.h"

#include <charconv>
#include <filesystem>
#include <sstream>
#include <system_error>

#include <common/Hash.h>
#include <fileio/ReadFile.h>
#include <fileio/ReplaceFile.h>

namespace terrain {

namespace {

constexpr const char* kMagic = "ombrafel-terrain";
// Files larger than 32 MiB are not read.
constexpr std::size_t kMaxFileBytes = 32u << 20;
constexpr int kRunsPerLine = 16;

std::uint64_t checksum(const std::string& text) {
    common::Fnv1a hash;
    hash.add_bytes(text.data(), text.size());
    return hash.value();
}

// Reads the words of the cache text and refuses anything out of place.
class Reader {
public:
    explicit Reader(const std::string& text) : in_(text) {}

    // Succeeds only when the next whitespace-separated word equals the expected one; the word is
    // consumed either way.
    bool word(const char* expected) {
        std::string w;
        return static_cast<bool>(in_ >> w) && w == expected;
    }

    // Accepts only an optional minus followed by decimal digits, at most 12 characters, so '+',
    // hex digits or trailing text are refused before from_chars runs. The value must then lie
    // within [low, high].
    bool number(long long low, long long high, long long& value) {
        std::string w;
        if (!(in_ >> w) || w.empty() || w.size() > 12) {
            return false;
        }
        std::size_t i = w[0] == '-' ? 1 : 0;
        if (i == w.size()) {
            return false;
        }
        for (std::size_t k = i; k < w.size(); ++k) {
            if (w[k] < '0' || w[k] > '9') {
                return false;
            }
        }
        const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
        return error == std::errc() && end == w.data() + w.size() && value >= low && value <= high;
    }

    // The range check happens in long long before narrowing, so callers must pass bounds that fit
    // T. For bool fields the range 0 to 1 maps onto false and true.
    template <class T>
    bool number(long long low, long long high, T& out) {
        long long value = 0;
        if (!number(low, high, value)) {
            return false;
        }
        out = static_cast<T>(value);
        return true;
    }

    // Requires exactly 16 lowercase hex digits, one per 4 bits of the 64-bit value; uppercase
    // digits are refused.
    bool hex(std::uint64_t& out) {
        std::string w;
        if (!(in_ >> w) || w.size() != 16) {
            return false;
        }
        out = 0;
        for (char c : w) {
            int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (digit < 0) {
                return false;
            }
            out = out << 4 | static_cast<std::uint64_t>(digit);
        }
        return true;
    }

    // True when no word is left; trailing whitespace alone still counts as the end.
    bool at_end() {
        std::string w;
        return !(in_ >> w);
    }

private:
    std::istringstream in_;
};

// These are the upper bounds for counts and for pixel values in the file: 1048576 and 65536.
constexpr long long kMaxCount = 1 << 20;
constexpr long long kMaxPixel = 1 << 16;

bool read_regions(Reader& in, AnalysisData& data) {
    std::size_t count = 0;
    if (!in.word("regions") || !in.number(0, kMaxCount, count)) {
        return false;
    }
    // Grown entry by entry: a damaged count runs into the end of the text, not into memory.
    for (std::size_t i = 0; i < count; ++i) {
        RegionData& r = data.regions.emplace_back();
        int x = 0, y = 0;
        if (!in.number(0, kMaxPixel, x) || !in.number(0, kMaxPixel, y) ||
            !in.number(1, kMaxCount, r.tile_count) || !in.number(0, 255, r.ground_level) ||
            !in.number(0, kMaxCount, r.component)) {
            return false;
        }
        r.centre = BWAPI::Position(x, y);
    }
    return true;
}

bool read_chokepoints(Reader& in, AnalysisData& data) {
    std::size_t count = 0;
    if (!in.word("chokepoints") || !in.number(0, kMaxCount, count)) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        ChokepointData& c = data.chokepoints.emplace_back();
        int x = 0, y = 0;
        if (!in.number(0, kMaxCount, c.region_a) || !in.number(0, kMaxCount, c.region_b) ||
            !in.number(0, kMaxPixel, x) || !in.number(0, kMaxPixel, y) || !in.number(0, kMaxPixel, c.width)) {
            return false;
        }
        c.centre = BWAPI::Position(x, y);
    }
    return true;
}

bool read_bases(Reader& in, AnalysisData& data) {
    std::size_t count = 0;
    if (!in.word("bases") || !in.number(0, kMaxCount, count)) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        BaseData& b = data.bases.emplace_back();
        int x = 0, y = 0;
        if (!in.number(0, BWAPI::MAX_MAP_TILES, x) || !in.number(0, BWAPI::MAX_MAP_TILES, y) ||
            !in.number(-1, kMaxCount, b.region) || !in.number(0, 1, b.start) || !in.number(0, 1, b.island) ||
            !in.number(0, kMaxCount, b.mineral_fields) || !in.number(0, kMaxCount, b.geysers)) {
            return false;
        }
        b.tile = BWAPI::TilePosition(x, y);
    }
    return true;
}

bool read_tiles(Reader& in, AnalysisData& data) {
    // Each run covers at least one tile, so the run count is capped at the tile total. Each run's
    // length is also capped by the tiles still unfilled, so the vector never grows past width ×
    // height: with 10 tiles and 7 filled, a length can be at most 3.
    const std::size_t total = static_cast<std::size_t>(data.width) * data.height;
    std::size_t runs = 0;
    if (!in.word("tiles") || !in.number(0, static_cast<long long>(total), runs)) {
        return false;
    }
    data.region_of_tile.clear();
    data.region_of_tile.reserve(total);
    for (std::size_t i = 0; i < runs; ++i) {
        std::int32_t region = 0;
        std::size_t length = 0;
        if (!in.number(-1, kMaxCount, region) ||
            !in.number(1, static_cast<long long>(total - data.region_of_tile.size()), length)) {
            return false;
        }
        data.region_of_tile.insert(data.region_of_tile.end(), length, region);
    }
    // Runs that cover fewer tiles than the map holds fail here.
    return data.region_of_tile.size() == total;
}

// Run-length encodes the tile regions: consecutive equal values share one pair, so -1 -1 0 0 0
// becomes "-1 2 0 3".
void write_tiles(std::ostringstream& out, const std::vector<std::int32_t>& tiles) {
    std::vector<std::pair<std::int32_t, std::size_t>> runs;
    for (std::int32_t region : tiles) {
        if (!runs.empty() && runs.back().first == region) {
            ++runs.back().second;
        } else {
            runs.emplace_back(region, 1);
        }
    }
    out << "tiles " << runs.size() << '\n';
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // A newline follows every 16th run and a space follows the others; a partial last line is
        // closed just below.
        out << runs[i].first << ' ' << runs[i].second << ((i + 1) % kRunsPerLine == 0 ? '\n' : ' ');
    }
    if (runs.size() % kRunsPerLine != 0) {
        out << '\n';
    }
}

// Only 1 to 64 ASCII letters and digits are allowed, so the hash cannot bring separators or dots
// into the path.
bool usable_hash(const std::string& hash) {
    if (hash.empty() || hash.size() > 64) {
        return false;
    }
    for (char c : hash) {
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string cache_text(const AnalysisData& data, std::uint64_t fingerprint) {
    std::ostringstream out;
    out << kMagic << ' ' << kCacheFormatVersion << '\n';
    out << "fingerprint " << common::to_hex(fingerprint) << '\n';
    out << "size " << data.width << ' ' << data.height << '\n';
    out << "regions " << data.regions.size() << '\n';
    for (const RegionData& r : data.regions) {
        out << r.centre.x() << ' ' << r.centre.y() << ' ' << r.tile_count << ' ' << r.ground_level << ' '
            << r.component << '\n';
    }
    out << "chokepoints " << data.chokepoints.size() << '\n';
    for (const ChokepointData& c : data.chokepoints) {
        out << c.region_a << ' ' << c.region_b << ' ' << c.centre.x() << ' ' << c.centre.y() << ' ' << c.width
            << '\n';
    }
    out << "bases " << data.bases.size() << '\n';
    for (const BaseData& b : data.bases) {
        out << b.tile.x() << ' ' << b.tile.y() << ' ' << b.region << ' ' << b.start << ' ' << b.island << ' '
            << b.mineral_fields << ' ' << b.geysers << '\n';
    }
    write_tiles(out, data.region_of_tile);
    std::string text = out.str();
    // The checksum covers every byte before its own line, including the final newline of the tiles
    // section.
    return text + "checksum " + common::to_hex(checksum(text)) + '\n';
}

std::optional<AnalysisData> parse_cache_text(const std::string& text, std::uint64_t fingerprint) {
    // The last "checksum " that starts a line marks the trailer. Everything before it is
    // checksummed, and nothing but the hex sum may follow it.
    const std::size_t mark = text.rfind("checksum ");
    if (mark == std::string::npos || (mark > 0 && text[mark - 1] != '\n')) {
        return std::nullopt;
    }
    Reader tail(text.substr(mark));
    std::uint64_t stored_sum = 0;
    if (!tail.word("checksum") || !tail.hex(stored_sum) || !tail.at_end() ||
        stored_sum != checksum(text.substr(0, mark))) {
        return std::nullopt;
    }
    Reader in(text.substr(0, mark));
    int version = 0;
    std::uint64_t stored_fingerprint = 0;
    AnalysisData data;
    // Version and fingerprint must match exactly, so files of another format version or of another
    // snapshot are refused.
    if (!in.word(kMagic) || !in.number(0, 1 << 30, version) || version != kCacheFormatVersion ||
        !in.word("fingerprint") || !in.hex(stored_fingerprint) || stored_fingerprint != fingerprint ||
        !in.word("size") || !in.number(1, BWAPI::MAX_MAP_TILES, data.width) ||
        !in.number(1, BWAPI::MAX_MAP_TILES, data.height)) {
        return std::nullopt;
    }
    // Sections are read in the order cache_text writes them, and the whole text must be used up
    // before is_consistent cross-checks the indexes.
    if (!read_regions(in, data) || !read_chokepoints(in, data) || !read_bases(in, data) ||
        !read_tiles(in, data) || !in.at_end() || !is_consistent(data)) {
        return std::nullopt;
    }
    return data;
}

std::string cache_path(const std::string& folder, const std::string& map_hash) {
    if (!usable_hash(map_hash)) {
        return "";
    }
    return folder + "/" + map_hash + ".terrain";
}

std::optional<AnalysisData> load_cache(const std::string& folder, const std::string& map_hash,
                                       std::uint64_t fingerprint) {
    const std::string path = cache_path(folder, map_hash);
    if (path.empty()) {
        return std::nullopt;
    }
    // A damaged cache, or anything else in its place, is only a cache that misses: the map is
    // analysed again and the cache rewritten.
    const fileio::ReadResult read = fileio::read_regular_file(path, kMaxFileBytes);
    if (!read.ok()) {
        return std::nullopt;
    }
    return parse_cache_text(read.text, fingerprint);
}

bool store_cache(const std::string& folder, const std::string& map_hash, std::uint64_t fingerprint,
                 const AnalysisData& data) {
    namespace fs = std::filesystem;
    const std::string path = cache_path(folder, map_hash);
    std::error_code error;
    // The error_code overload keeps a filesystem failure from throwing; such a failure then counts
    // as a missing folder.
    if (path.empty() || !fs::is_directory(folder, error)) {
        return false;
    }
    // Analyses of one map may run at once, in this process or another: each writes its own
    // temporary file.
    return fileio::replace_file(path, cache_text(data, fingerprint)).empty();
}

} // namespace terrain
