/*
 * Small string helpers that trim or split by finding one character and cutting with substr; each
 * gives an empty part when that character is absent.
 */
#include "util/Strings.h"

namespace vorn {

std::string trim(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "";
    }
    size_t last = text.find_last_not_of(' ');
    // last exists once first does: "  ab " gives first 2 and last 3, so the length is 2 and the
    // result is "ab".
    return text.substr(first, last - first + 1);
}

std::string split_key_value(std::string& line) {
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
        return "";
    }
    std::string value = line.substr(eq + 1);
    // The value is copied out first; erasing from eq then leaves only the key in line.
    line.erase(eq);
    return value;
}

std::pair<std::string, std::string> split_path(const std::string& path) {
    size_t sep = path.find_last_of("/\\");
    if (sep == std::string::npos) {
        return {"", path};
    }
    return {path.substr(0, sep), path.substr(sep + 1)};
}

std::pair<std::string, std::string> split_extension(const std::string& name) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return {name, ""};
    }
    return {name.substr(0, dot), name.substr(dot + 1)};
}

} // namespace vorn
