#include "pluginlib/ReplaceFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace vorn {

namespace {

std::string system_reason() {
    return std::strerror(errno);
}

void remove_quietly(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

} // namespace

std::string replace_file(const std::string& path, const std::string& content) {
    const std::string temporary = path + ".tmp";
    std::ofstream out(temporary, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out.is_open()) {
        return "cannot open " + temporary + ": " + system_reason();
    }
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (out.fail()) {
        remove_quietly(temporary);
        return "cannot write " + temporary;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        remove_quietly(temporary);
        return "cannot rename " + temporary + " to " + path + ": " + error.message();
    }
    return "";
}

std::string copy_file_over(const std::string& source, const std::string& target) {
    std::ifstream in(source, std::ios::in | std::ios::binary);
    if (!in.is_open()) {
        return "cannot open " + source + ": " + system_reason();
    }
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return "cannot read " + source;
    }
    return replace_file(target, content);
}

} // namespace vorn
