/*
 * Feeds values into a running 64-bit state one byte at a time. value() returns a mixed copy of
 * that state without changing it, so more values can be added afterwards.
 */
#pragma once
// A small deterministic 64-bit hash (FNV-1a with a final mix) for map and game state hashes.
#include <cstdint>
#include <cstring>
#include <string>

namespace sim::detail {

class Hasher {
public:
    void add_bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ = (value_ ^ p[i]) * 0x100000001b3ull;
        }
    }
    void add(std::int64_t v) { add_bytes(&v, sizeof v); }
    // Hashes the raw bit pattern, so 0.0 and -0.0 give different hashes.
    void add(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        add(static_cast<std::int64_t>(bits));
    }
    void add(const std::string& s) {
        // The length goes in first, so adding "ab" then "c" hashes differently from adding "a"
        // then "bc".
        add(static_cast<std::int64_t>(s.size()));
        add_bytes(s.data(), s.size());
    }
    std::uint64_t value() const {
        std::uint64_t z = value_;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

} // namespace sim::detail
