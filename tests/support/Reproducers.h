#pragma once
// The inputs that once broke a reader, kept in fuzz/reproducers/TARGET/ for the fuzz regression
// run; tests read them to check the reader's message.
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace testsupport {

inline std::string reproducer(const std::string& target, const std::string& name) {
    std::ifstream in(std::string(PROJECT_SOURCE_DIR_PATH) + "/fuzz/reproducers/" + target + "/" + name,
                     std::ios::binary);
    if (!in) {
        throw std::runtime_error("no reproducer " + target + "/" + name);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace testsupport
