#pragma once
// The tokens of a text archive of the archive library, read with every count and length
// checked against the bytes that are left. The library's own reader sizes strings and
// collections from the numbers it reads before it reads what they count, so one damaged number
// can ask for gigabytes; this reader never allocates more than the text it was given holds.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace vorn {

// A text that is not a readable archive; the message says what was expected at which byte.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The newest archive library version this reader accepts: the one of the library it is built
// with. Older versions are read too.
unsigned long newest_archive_version();

class ArchiveTokens {
public:
    explicit ArchiveTokens(std::string text) : text_(std::move(text)) {}

    // The signature and the library version; throws ArchiveError for another signature or a
    // version newer than newest_archive_version(). Returns the version.
    unsigned long header();
    unsigned long library_version() const { return library_version_; }
    // From library version 4 on, a collection stores the version of its items after its count.
    bool has_item_versions() const { return library_version_ >= 4; }

    // A whole token holding a decimal number in [low, high]; "what" names it in errors.
    long long integer(const char* what, long long low, long long high);
    unsigned long long unsigned_integer(const char* what, unsigned long long high);
    bool boolean(const char* what);
    // A finite number in the stream's notation ("0.5", "0.33333334", "1e-05").
    float single(const char* what);
    double real(const char* what);
    // A length, one separating character, and that many bytes.
    std::string string(const char* what);
    // A collection's count, refused when its items could not fit in the bytes left (each item
    // takes at least a character and a separator).
    std::size_t count(const char* what);

    std::size_t position() const { return position_; }
    std::size_t bytes_left() const { return text_.size() - position_; }

private:
    [[noreturn]] void fail(const std::string& message, std::size_t at) const;
    void skip_blanks();
    // The next run of non-blank characters; fails when the text ends first.
    std::pair<std::size_t, std::size_t> token(const char* what);

    std::string text_;
    std::size_t position_ = 0;
    unsigned long library_version_ = 0;
};

// Places in messages are byte offsets from the start of the text ("at byte 0" is its first).

// Reads a whole archive file into text. False when it cannot be opened; throws ArchiveError
// when it holds more than max_bytes (the file is not read any further).
bool read_archive_file(const std::string& path, std::size_t max_bytes, std::string& text);

} // namespace vorn
