#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "AnalysisData.h"

namespace terrain {

// Bump whenever the file layout or the analysis itself changes: files of another version are
// ignored and recomputed.
constexpr int kCacheFormatVersion = 1;
constexpr const char* kCacheFolder = "bwapi-data/BWTA";

// The text of a cache file. Layout, line by line:
//   "ombrafel-terrain <version>"
//   "fingerprint <16 hex digits>"    the fingerprint of the analysed snapshot
//   "size <width> <height>"
//   "regions <n>", then n lines "<centre x> <centre y> <tiles> <level> <component>"
//   "chokepoints <n>", then n lines "<region a> <region b> <centre x> <centre y> <width>"
//   "bases <n>", then n lines "<tile x> <tile y> <region> <start> <island> <fields> <geysers>"
//   "tiles <runs>", then the region of every tile in row-major order as "<region> <length>"
//                   runs, up to 16 runs a line
//   "checksum <16 hex digits>"       FNV-1a 64 of every byte before this line
std::string cache_text(const AnalysisData& data, std::uint64_t fingerprint);

// The data of a cache text, or nothing when the text is damaged, of another version, of
// another fingerprint or inconsistent.
std::optional<AnalysisData> parse_cache_text(const std::string& text, std::uint64_t fingerprint);

// The file of a map in the folder, or "" when the hash cannot be a file name.
std::string cache_path(const std::string& folder, const std::string& map_hash);

// Reads the map's cache file; nothing when it is missing or unusable.
std::optional<AnalysisData> load_cache(const std::string& folder, const std::string& map_hash,
                                       std::uint64_t fingerprint);

// Writes the map's cache file through a temporary file renamed over the old one, so that a
// reader never sees half a file. Does nothing when the folder does not exist: folders are
// never created. Returns whether the file was written.
bool store_cache(const std::string& folder, const std::string& map_hash, std::uint64_t fingerprint,
                 const AnalysisData& data);

} // namespace terrain
