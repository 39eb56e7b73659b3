/*
 * Splits a text archive into tokens, from one string held whole or from a source read through a
 * sliding window, and parses the numbers, strings and counts that the archive readers ask for.
 * position_ is always an archive offset, turned into a pointer by at(); skip_blanks, token and
 * string call refill to slide or grow the window, keeping the bytes from a given position on.
 * Integers try two fast paths before a general parse, which alone words the errors. Counts and
 * string lengths are checked against the bytes left before anything is reserved.
 */
#include "pluginlib/ArchiveTokens.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <system_error>

#include <boost/archive/basic_archive.hpp>

#include "fileio/ReadFile.h"

namespace vorn {

namespace {

const std::string archive_signature = "serialization::archive";
// Enough of a token that does not parse to recognise it in a message.
constexpr std::size_t quoted_token_length = 24;

// A space, or one of \t \n \v \f \r (which follow each other in ASCII).
bool is_blank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Decimal digits that always fit an unsigned long long, and a long long when signed.
constexpr std::ptrdiff_t safe_digits = 18;

// A number right after a single space, with room for its longest form before `end`: the way
// the tens of millions of numbers of a large archive are read, in a few instructions each (the
// digits are summed in a local, which a character read could otherwise alias). Returns the
// length read from `space` on, or 0 for anything else, which the general parse then reads.
inline std::size_t spaced_number(const char* space, const char* end, bool may_be_negative, bool& negative,
                                 unsigned long long& magnitude) {
    // Room for the space, a minus sign, 18 digits and the blank that must follow: at least 21
    // bytes, so the loop never reads past end.
    if (end - space <= safe_digits + 2 || *space != ' ') {
        return 0;
    }
    const char* next = space + 1;
    const bool minus = may_be_negative && *next == '-';
    next += minus ? 1 : 0;
    const char* const digits = next;
    unsigned long long value = 0;
    for (unsigned int digit = 0;
         next - digits < safe_digits && (digit = static_cast<unsigned char>(*next) - '0') <= 9; ++next) {
        value = value * 10 + digit;
    }
    // No digits, or a 19th digit after 18, hands the token to the general parse. Example: " 42 "
    // returns 3, the space and two digits, leaving the caller on the blank after them.
    if (next == digits || !is_blank(*next)) {
        return 0;
    }
    negative = minus;
    magnitude = value;
    return static_cast<std::size_t>(next - space);
}

} // namespace

unsigned long newest_archive_version() {
    return static_cast<unsigned long>(boost::archive::BOOST_ARCHIVE_VERSION());
}

// No source, so refill always reports nothing more and the window is the whole text.
ArchiveTokens::ArchiveTokens(std::string text) : window_(std::move(text)), size_(window_.size()) {}

ArchiveTokens::ArchiveTokens(Source source, std::size_t size, std::size_t window)
    : size_(size), source_(std::move(source)), window_bytes_(std::max<std::size_t>(window, 1)) {
    refill(0);
}

void ArchiveTokens::fail(const std::string& message, std::size_t at) const {
    throw ArchiveError(message + " at byte " + std::to_string(at));
}

std::string ArchiveTokens::quoted(std::size_t start, std::size_t end) const {
    return std::string(at(start), std::min(end - start, quoted_token_length));
}

bool ArchiveTokens::refill(std::size_t keep) {
    if (!source_ || source_read_ == size_) {
        return false;
    }
    // token passes its own start, so a token longer than the window keeps growing it; skip_blanks
    // and string pass the end of what they used and keep nothing.
    window_.erase(0, keep - window_start_);
    window_start_ = keep;
    const std::size_t kept = window_.size();
    const std::size_t wanted = std::min(window_bytes_, size_ - source_read_);
    window_.resize(kept + wanted);
    std::size_t got = 0;
    try {
        // piece starts at 1 only to enter the loop; a short read is followed by another, and a
        // read of 0 ends it.
        for (std::size_t piece = 1; got < wanted && piece > 0; got += piece) {
            piece = source_(window_.data() + kept + got, wanted - got);
        }
    } catch (const fileio::ReadError& e) {
        // A read error of a file source reaches the readers as an ArchiveError with the same
        // message.
        throw ArchiveError(e.what());
    }
    window_.resize(kept + got);
    source_read_ += got;
    if (got < wanted) {
        // The file was cut short since it was measured: the archive ends where it ends.
        size_ = source_read_;
    }
    // False once the source is exhausted, which ends the loops of skip_blanks, token and string.
    return got > 0;
}

void ArchiveTokens::skip_blanks() {
    do {
        const char* next = at(position_);
        const char* const end = window_end();
        while (next != end && is_blank(*next)) {
            ++next;
        }
        position_ = window_start_ + static_cast<std::size_t>(next - window_.data());
        // A run of blanks reaching the window's end may go on in unread bytes, so the window moves
        // on until a non-blank byte or the archive's end.
        if (next != end) {
            return;
        }
    } while (refill(position_));
}

std::size_t ArchiveTokens::next_token_position() {
    skip_blanks();
    return position_;
}

std::pair<std::size_t, std::size_t> ArchiveTokens::token(const char* what) {
    skip_blanks();
    // Equal only when nothing but blanks was left to the archive's end.
    if (position_ == size_) {
        fail(std::string("the archive ends where ") + what + " should be", position_);
    }
    const std::size_t start = position_;
    for (;;) {
        const char* next = at(position_);
        const char* const end = window_end();
        while (next != end && !is_blank(*next)) {
            ++next;
        }
        position_ = window_start_ + static_cast<std::size_t>(next - window_.data());
        // A token that reaches the window's end may go on in the bytes not read yet.
        if (next != end || !refill(start)) {
            // Example: window 4 and text "123456 ": the scan stops at byte 4, refill(0) keeps
            // "1234" and reads "56 ", and the token is [0, 6).
            return {start, position_};
        }
    }
}

unsigned long ArchiveTokens::header() {
    // The signature is stored with its length first, like any string, so it gets the same bounds
    // check.
    if (string("the archive signature") != archive_signature) {
        fail("no archive signature (\"" + archive_signature + "\")", 0);
    }
    // So that the error points at the version's first digit, not at the blank before it.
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

std::size_t ArchiveTokens::plain_number(bool may_be_negative, bool& negative, unsigned long long& magnitude) {
    skip_blanks();
    const char* const first = at(position_);
    const char* const end = window_end();
    negative = may_be_negative && first != end && *first == '-';
    const char* const digits = first + (negative ? 1 : 0);
    const char* next = digits;
    magnitude = 0;
    while (next != end && next - digits < safe_digits && is_digit(*next)) {
        magnitude = magnitude * 10 + static_cast<unsigned long long>(*next - '0');
        ++next;
    }
    // Unlike spaced_number, blanks of any length are skipped first, but the number and the blank
    // after it must still lie in the window; a number at the window's or the archive's end returns
    // 0 and goes through token.
    if (next == digits || next == end || !is_blank(*next)) {
        return 0;
    }
    return static_cast<std::size_t>(next - first);
}

long long ArchiveTokens::integer(const char* what, long long low, long long high) {
    bool negative = false;
    unsigned long long magnitude = 0;
    // position_ sits on the blank that ended the previous token, which the fast path expects to be
    // a single space.
    if (const std::size_t length = spaced_number(at(position_), window_end(), true, negative, magnitude)) {
        const long long value =
            negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
        // An out-of-range value is not refused here: it falls through to the general parse, which
        // words the error, such as "an integer 3000000000 is out of range
        // -2147483648..2147483647".
        if (value >= low && value <= high) {
            position_ += length;
            return value;
        }
    }
    if (const std::size_t length = plain_number(true, negative, magnitude)) {
        const long long value =
            negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
        if (value >= low && value <= high) {
            position_ += length;
            return value;
        }
    }
    const auto [start, end] = token(what);
    long long value = 0;
    const auto [stop, error] = std::from_chars(at(start), at(end), value);
    // The whole token must parse: "12x" stops early and is reported as not a number; out_of_range
    // passes only to get the range message below.
    if (stop != at(end) || (error != std::errc() && error != std::errc::result_out_of_range)) {
        fail(std::string("expected ") + what + ", found \"" + quoted(start, end) + "\"", start);
    }
    if (error == std::errc::result_out_of_range || value < low || value > high) {
        fail(std::string(what) + " " + quoted(start, end) + " is out of range " + std::to_string(low) + ".." +
                 std::to_string(high),
             start);
    }
    return value;
}

unsigned long long ArchiveTokens::unsigned_integer(const char* what, unsigned long long high) {
    bool negative = false;
    unsigned long long value = 0;
    if (const std::size_t length = spaced_number(at(position_), window_end(), false, negative, value)) {
        if (value <= high) {
            position_ += length;
            return value;
        }
    }
    if (const std::size_t length = plain_number(false, negative, value)) {
        if (value <= high) {
            position_ += length;
            return value;
        }
    }
    const auto [start, end] = token(what);
    const auto [stop, error] = std::from_chars(at(start), at(end), value);
    // from_chars into an unsigned type takes no minus sign, so "-1" is reported as not a number.
    if (stop != at(end) || (error != std::errc() && error != std::errc::result_out_of_range)) {
        fail(std::string("expected ") + what + ", found \"" + quoted(start, end) + "\"", start);
    }
    if (error == std::errc::result_out_of_range || value > high) {
        fail(std::string(what) + " " + quoted(start, end) + " is out of range 0.." + std::to_string(high),
             start);
    }
    return value;
}

bool ArchiveTokens::boolean(const char* what) {
    // Any number other than 0 or 1 gets integer's range error.
    return integer(what, 0, 1) == 1;
}

namespace {

template <class Number>
bool parse_finite(const char* first, const char* last, Number& value) {
    const auto [stop, error] = std::from_chars(first, last, value, std::chars_format::general);
    // general takes fixed and exponent notation alike; isfinite refuses the "inf" and "nan" that
    // from_chars accepts.
    return stop == last && error == std::errc() && std::isfinite(value);
}

} // namespace

float ArchiveTokens::single(const char* what) {
    const auto [start, end] = token(what);
    float value = 0.0f;
    if (!parse_finite(at(start), at(end), value)) {
        fail(std::string("expected ") + what + " (a finite number), found \"" + quoted(start, end) + "\"",
             start);
    }
    return value;
}

double ArchiveTokens::real(const char* what) {
    const auto [start, end] = token(what);
    double value = 0.0;
    if (!parse_finite(at(start), at(end), value)) {
        fail(std::string("expected ") + what + " (a finite number), found \"" + quoted(start, end) + "\"",
             start);
    }
    return value;
}

std::string ArchiveTokens::string(const char* what) {
    skip_blanks();
    const std::size_t length_at = position_;
    const unsigned long long length = unsigned_integer(what, ~0ull);
    // One separating character follows the length; the bytes may hold blanks of their own.
    if (bytes_left() == 0 || length > bytes_left() - 1) {
        fail(std::string(what) + " is " + std::to_string(length) + " bytes long, but only " +
                 std::to_string(bytes_left() == 0 ? 0 : bytes_left() - 1) + " bytes are left",
             length_at);
    }
    // Exactly one character is skipped, whatever it is, since the string's bytes may start with
    // blanks.
    std::size_t from = position_ + 1;
    const std::size_t to = from + static_cast<std::size_t>(length);
    std::string value;
    value.reserve(to - from);
    for (;;) {
        // Copies what the window holds, then refills past it keeping nothing, so a long string
        // never sits in the window whole.
        const std::size_t read_end = window_start_ + window_.size();
        if (from < read_end) {
            const std::size_t stop = std::min(to, read_end);
            value.append(at(from), stop - from);
            from = stop;
        }
        if (read_end >= to) {
            break;
        }
        if (!refill(read_end)) {
            // The source ended before its measured size, so fewer bytes exist than the check above
            // assumed.
            fail(std::string("the archive ends inside ") + what, read_end);
        }
    }
    position_ = to;
    return value;
}

std::size_t ArchiveTokens::count(const char* what) {
    skip_blanks();
    const std::size_t at = position_;
    const unsigned long long value = unsigned_integer(what, ~0ull);
    // n items need about two bytes each, a character and a separator, so n is bounded by
    // (bytes_left + 1) / 2: with 7 bytes left a count of 4 passes and 5 fails.
    if (value > (bytes_left() + 1) / 2) {
        fail(std::string(what) + " " + std::to_string(value) + " is more than the " +
                 std::to_string(bytes_left()) + " bytes left can hold",
             at);
    }
    return static_cast<std::size_t>(value);
}

namespace {

// An archive file as its pieces are asked for; the file stays open with the tokens.
ArchiveTokens::Source file_source(fileio::RegularFile file) {
    // std::function needs a copyable callable; the shared pointer gives one while keeping a single
    // file, open as long as any copy of the source lives.
    auto shared = std::make_shared<fileio::RegularFile>(std::move(file));
    return [shared](char* buffer, std::size_t wanted) { return shared->read(buffer, wanted); };
}

} // namespace

ArchiveTokens::Source text_source(std::string text) {
    auto shared = std::make_shared<const std::string>(std::move(text));
    // taken is shared too, so every copy of the returned function reads on from one position.
    auto taken = std::make_shared<std::size_t>(0);
    return [shared, taken](char* buffer, std::size_t wanted) {
        // 0 once the whole text is handed out, which refill takes as the source's end.
        const std::size_t count = std::min(wanted, shared->size() - *taken);
        std::copy_n(shared->data() + *taken, count, buffer);
        *taken += count;
        return count;
    };
}

bool read_archive_file(const std::string& path, std::size_t max_bytes, std::string& text) {
    fileio::ReadResult read = fileio::read_regular_file(path, max_bytes);
    // A missing file is told apart from every other failure: it returns false, while anything else
    // that cannot be read throws with the path and the reason.
    if (read.missing()) {
        return false;
    }
    if (!read.ok()) {
        throw ArchiveError(path + " " + read.reason);
    }
    text = std::move(read.text);
    return true;
}

std::optional<ArchiveTokens> open_archive_file(const std::string& path, std::size_t max_bytes) {
    fileio::RegularFile file(path, max_bytes);
    if (file.status() == fileio::ReadStatus::missing) {
        return std::nullopt;
    }
    if (!file.is_open()) {
        throw ArchiveError(path + " " + file.reason());
    }
    // The size measured at opening is the archive's length; if the file is cut short later, refill
    // shrinks it to what was read.
    const std::size_t size = file.size();
    return ArchiveTokens(file_source(std::move(file)), size);
}

} // namespace vorn
