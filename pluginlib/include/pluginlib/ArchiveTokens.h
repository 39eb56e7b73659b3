#pragma once
// The tokens of a text archive of the archive library, read with every count and length
// checked against the bytes that are left. The library's own reader sizes strings and
// collections from the numbers it reads before it reads what they count, so one damaged number
// can ask for gigabytes; this reader never allocates more than the text it was given holds.
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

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
    // Bytes read from a source at a time.
    static constexpr std::size_t default_window = std::size_t(256) << 10;

    // The tokens of a whole text.
    explicit ArchiveTokens(std::string text);
    // Reads up to `wanted` bytes into the buffer and returns how many; 0 at its end.
    using Source = std::function<std::size_t(char* buffer, std::size_t wanted)>;

    // The tokens of the `size` bytes that `source` holds, read as they are taken through a
    // window of `window` bytes (it grows only to hold a longer token), so that a large file
    // never sits in memory whole. A source that ends early ends the archive there.
    ArchiveTokens(Source source, std::size_t size, std::size_t window = default_window);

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
    std::size_t bytes_left() const { return size_ - position_; }
    // Skips the blanks before the next token and returns where it starts (the archive's length
    // when none is left).
    std::size_t next_token_position();
    // Whether nothing but blanks is left: an archive read to its end holds nothing after its
    // last object.
    bool at_end() { return next_token_position() == size_; }

private:
    [[noreturn]] void fail(const std::string& message, std::size_t at) const;
    // The byte at an archive position inside the window.
    const char* at(std::size_t position) const { return window_.data() + (position - window_start_); }
    const char* window_end() const { return window_.data() + window_.size(); }
    // Reads on from the source, keeping the window's bytes from position `keep` on; false when
    // the source has nothing more.
    bool refill(std::size_t keep);
    void skip_blanks();
    // Moves to the next token and, when it is the common case of a number (a few decimal
    // digits, after a minus sign if allowed, followed by a blank inside the window), returns its
    // length and value without looking for its end first. 0 for anything else: the full parse
    // then reads it and words the error.
    std::size_t plain_number(bool may_be_negative, bool& negative, unsigned long long& magnitude);
    // The next run of non-blank characters, whole in the window; fails when the text ends first.
    std::pair<std::size_t, std::size_t> token(const char* what);
    // The first characters of a token, to show it in a message.
    std::string quoted(std::size_t start, std::size_t end) const;

    std::string window_;           // the archive's bytes from window_start_ on, as far as read
    std::size_t window_start_ = 0; // archive position of the window's first byte
    std::size_t position_ = 0;
    std::size_t size_ = 0; // the archive's length; less once a source ends early
    Source source_;
    std::size_t source_read_ = 0; // bytes read from the source so far
    std::size_t window_bytes_ = 0;
    unsigned long library_version_ = 0;
};

// A source that hands out the bytes of a text, for tokens read through a window from memory.
ArchiveTokens::Source text_source(std::string text);

// Places in messages are byte offsets from the start of the text ("at byte 0" is its first).

// Reads a whole archive file into text. False when there is no file at path; throws
// ArchiveError, naming the file and the reason, when something is there that cannot be read:
// not a regular file, more than max_bytes, or not readable.
bool read_archive_file(const std::string& path, std::size_t max_bytes, std::string& text);

// The tokens of an archive file, read from the file as they are taken. None when there is no
// file at path; throws ArchiveError as read_archive_file does for anything that cannot be read.
std::optional<ArchiveTokens> open_archive_file(const std::string& path, std::size_t max_bytes);

} // namespace vorn
