#pragma once
// What every fuzz target shares: the input as text, and a way to report a reader that broke
// one of its promises (libFuzzer keeps the input that made the process abort).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzsupport {

inline std::string text_of(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

[[noreturn]] inline void broken(const char* promise) {
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

inline void expect(bool kept, const char* promise) {
    if (!kept) {
        broken(promise);
    }
}

} // namespace fuzzsupport
