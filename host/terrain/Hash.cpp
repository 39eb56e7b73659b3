/*
 * Feeds bytes, integers and strings into a 64-bit FNV-1a hash and prints hash values as
 * fixed-width hex.
 */
#include "Hash.h"

#include <cstdio>

namespace terrain {

void Fnv1a::add_bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        // Each byte is XORed in and then multiplied, wrapping modulo 2^64.
        hash_ ^= bytes[i];
        hash_ *= 0x100000001b3ull;
    }
}

void Fnv1a::add_int(std::int64_t value) {
    // Fixed little-endian layout so that the hash does not depend on the machine.
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<unsigned char>(static_cast<std::uint64_t>(value) >> (8 * i));
    }
    add_bytes(bytes, sizeof bytes);
}

void Fnv1a::add_text(const std::string& text) {
    // The length prefix keeps "ab" then "c" apart from "a" then "bc".
    add_int(static_cast<std::int64_t>(text.size()));
    add_bytes(text.data(), text.size());
}

std::string to_hex(std::uint64_t value) {
    // Sixteen digits plus the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

} // namespace terrain
