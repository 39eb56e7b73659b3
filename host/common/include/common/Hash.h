#pragma once
// The one hash of the host: map contents, game states, terrain fingerprints and cache checksums.
// Every value lands in files (replays, cache file names and contents), so it never changes.
#include <cstdint>
#include <cstring>
#include <string>

namespace common {

// 64-bit FNV-1a, fed piece by piece. Numbers go in as their 8 bytes, least significant first,
// so the hash does not depend on the machine.
class Fnv1a {
public:
    void add_bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ull;
        }
    }
    void add_int(std::int64_t value) {
        unsigned char bytes[8];
        for (int i = 0; i < 8; ++i) {
            bytes[i] = static_cast<unsigned char>(static_cast<std::uint64_t>(value) >> (8 * i));
        }
        add_bytes(bytes, sizeof bytes);
    }
    // The number's bits, so that equal states hash alike to the last bit.
    void add_real(double value) {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        add_int(static_cast<std::int64_t>(bits));
    }
    // The length first, so that "ab" + "c" and "a" + "bc" differ.
    void add_text(const std::string& text) {
        add_int(static_cast<std::int64_t>(text.size()));
        add_bytes(text.data(), text.size());
    }

    std::uint64_t value() const { return hash_; }
    // The value with its bits mixed once more, so that inputs that differ in one byte differ in
    // about half of the bits.
    std::uint64_t mixed_value() const {
        std::uint64_t z = hash_;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The value as 16 lower-case hexadecimal digits.
std::string to_hex(std::uint64_t value);

} // namespace common
