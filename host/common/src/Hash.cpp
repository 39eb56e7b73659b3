/*
 * Writes a hash as 16 hex digits; 17 chars leave room for the terminator.
 */
#include "common/Hash.h"

#include <cstdio>

namespace common {

std::string to_hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

} // namespace common
