#include "pluginlib/ArchiveTokens.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <boost/archive/basic_archive.hpp>

namespace vorn {

namespace {

const std::string archive_signature = "serialization::archive";
// Enough of a token that does not parse to recognise it in a message.
constexpr std::size_t quoted_token_length = 24;

bool is_blank(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\v' || c == '\f';
}

} // namespace

unsigned long newest_archive_version() {
    return static_cast<unsigned long>(boost::archive::BOOST_ARCHIVE_VERSION());
}

void ArchiveTokens::fail(const std::string& message, std::size_t at) const {
    throw ArchiveError(message + " at byte " + std::to_string(at));
}

void ArchiveTokens::skip_blanks() {
    while (position_ < text_.size() && is_blank(text_[position_])) {
        ++position_;
    }
}

std::pair<std::size_t, std::size_t> ArchiveTokens::token(const char* what) {
    skip_blanks();
    if (position_ == text_.size()) {
        fail(std::string("the archive ends where ") + what + " should be", position_);
    }
    const std::size_t start = position_;
    while (position_ < text_.size() && !is_blank(text_[position_])) {
        ++position_;
    }
    return {start, position_};
}

unsigned long ArchiveTokens::header() {
    if (string("the archive signature") != archive_signature) {
        fail("no archive signature (\"" + archive_signature + "\")", 0);
    }
    skip_blanks();
    const std::size_t at = position_;
    library_version_ = static_cast<unsigned long>(unsigned_integer("the archive library version", ~0ul));
    if (library_version_ > newest_archive_version()) {
        fail("archive library version " + std::to_string(library_version_) + " is newer than this reader's " +
                 std::to_string(newest_archive_version()),
             at);
    }
    return library_version_;
}

long long ArchiveTokens::integer(const char* what, long long low, long long high) {
    const auto [start, end] = token(what);
    long long value = 0;
    const auto [stop, error] = std::from_chars(text_.data() + start, text_.data() + end, value);
    if (stop != text_.data() + end || (error != std::errc() && error != std::errc::result_out_of_range)) {
        fail(std::string("expected ") + what + ", found \"" +
                 text_.substr(start, std::min(end - start, quoted_token_length)) + "\"",
             start);
    }
    if (error == std::errc::result_out_of_range || value < low || value > high) {
        fail(std::string(what) + " " + text_.substr(start, std::min(end - start, quoted_token_length)) +
                 " is out of range " + std::to_string(low) + ".." + std::to_string(high),
             start);
    }
    return value;
}

unsigned long long ArchiveTokens::unsigned_integer(const char* what, unsigned long long high) {
    const auto [start, end] = token(what);
    unsigned long long value = 0;
    const auto [stop, error] = std::from_chars(text_.data() + start, text_.data() + end, value);
    if (stop != text_.data() + end || (error != std::errc() && error != std::errc::result_out_of_range)) {
        fail(std::string("expected ") + what + ", found \"" +
                 text_.substr(start, std::min(end - start, quoted_token_length)) + "\"",
             start);
    }
    if (error == std::errc::result_out_of_range || value > high) {
        fail(std::string(what) + " " + text_.substr(start, std::min(end - start, quoted_token_length)) +
                 " is out of range 0.." + std::to_string(high),
             start);
    }
    return value;
}

bool ArchiveTokens::boolean(const char* what) {
    return integer(what, 0, 1) == 1;
}

namespace {

template <class Number>
bool parse_finite(const char* first, const char* last, Number& value) {
    const auto [stop, error] = std::from_chars(first, last, value, std::chars_format::general);
    return stop == last && error == std::errc() && std::isfinite(value);
}

} // namespace

float ArchiveTokens::single(const char* what) {
    const auto [start, end] = token(what);
    float value = 0.0f;
    if (!parse_finite(text_.data() + start, text_.data() + end, value)) {
        fail(std::string("expected ") + what + " (a finite number), found \"" +
                 text_.substr(start, std::min(end - start, quoted_token_length)) + "\"",
             start);
    }
    return value;
}

double ArchiveTokens::real(const char* what) {
    const auto [start, end] = token(what);
    double value = 0.0;
    if (!parse_finite(text_.data() + start, text_.data() + end, value)) {
        fail(std::string("expected ") + what + " (a finite number), found \"" +
                 text_.substr(start, std::min(end - start, quoted_token_length)) + "\"",
             start);
    }
    return value;
}

std::string ArchiveTokens::string(const char* what) {
    skip_blanks();
    const std::size_t at = position_;
    const unsigned long long length = unsigned_integer(what, ~0ull);
    // One separating character follows the length; the bytes may hold blanks of their own.
    if (bytes_left() == 0 || length > bytes_left() - 1) {
        fail(std::string(what) + " is " + std::to_string(length) + " bytes long, but only " +
                 std::to_string(bytes_left() == 0 ? 0 : bytes_left() - 1) + " bytes are left",
             at);
    }
    std::string value = text_.substr(position_ + 1, static_cast<std::size_t>(length));
    position_ += 1 + static_cast<std::size_t>(length);
    return value;
}

std::size_t ArchiveTokens::count(const char* what) {
    skip_blanks();
    const std::size_t at = position_;
    const unsigned long long value = unsigned_integer(what, ~0ull);
    if (value > (bytes_left() + 1) / 2) {
        fail(std::string(what) + " " + std::to_string(value) + " is more than the " +
                 std::to_string(bytes_left()) + " bytes left can hold",
             at);
    }
    return static_cast<std::size_t>(value);
}

bool read_archive_file(const std::string& path, std::size_t max_bytes, std::string& text) {
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in.is_open()) {
        return false;
    }
    const auto too_large = [&] {
        text.clear();
        return ArchiveError(path + " is larger than " + std::to_string(max_bytes) +
                            " bytes, the most this file may hold");
    };
    // A regular file is measured before it is read; anything else is read up to the limit.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > max_bytes) {
        throw too_large();
    }
    text.clear();
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        const auto read = static_cast<std::size_t>(in.gcount());
        if (read > max_bytes - text.size()) {
            throw too_large();
        }
        text.append(buffer, read);
    }
    return true;
}

} // namespace vorn
