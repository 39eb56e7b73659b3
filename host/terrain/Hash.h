#pragma once
#include <cstdint>
#include <string>

namespace terrain {

// 64-bit FNV-1a, fed piece by piece.
class Fnv1a {
public:
    void add_bytes(const void* data, std::size_t size);
    void add_int(std::int64_t value);
    void add_text(const std::string& text);
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

std::string to_hex(std::uint64_t value);

} // namespace terrain
