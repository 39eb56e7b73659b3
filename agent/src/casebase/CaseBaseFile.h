#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "pluginlib/ArchiveTokens.h"

namespace vorn {

// Three times the largest case bases made so far (100,000 cases take about 160 MB); a larger
// file is damaged or not a case base.
constexpr std::size_t max_case_base_bytes = std::size_t(512) << 20;

// The tokens of a case base file, read through the reader's window. None when it cannot be
// opened; throws ArchiveError when it is larger than max_case_base_bytes.
std::optional<ArchiveTokens> open_case_base_file(const std::string& path);

} // namespace vorn
