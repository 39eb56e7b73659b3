#include "files/TraceIndex.h"

#include <cctype>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include "files/ReplaceFile.h"

namespace vorn {

namespace {

const std::string archive_signature = "serialization::archive";
// From this archive library version on, a collection stores the version of its items.
constexpr unsigned long first_version_with_item_version = 4;

class IndexDamaged : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the tokens of a text archive of a list of strings. The archive library's own reader
// would give up on the whole list at the first damaged byte and trusts every count and length
// it reads with an allocation; this one reads key by key and checks each length against what
// is left of the file.
class IndexReader {
public:
    explicit IndexReader(std::string text) : text_(std::move(text)) {}

    unsigned long number(const char* what) {
        while (position_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[position_]))) {
            ++position_;
        }
        const std::size_t start = position_;
        unsigned long value = 0;
        while (position_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[position_]))) {
            const unsigned long digit = static_cast<unsigned long>(text_[position_] - '0');
            if (value > (remaining_limit - digit) / 10) {
                throw IndexDamaged(std::string("the ") + what + " is too large");
            }
            value = value * 10 + digit;
            ++position_;
        }
        if (position_ == start) {
            throw IndexDamaged(std::string("expected the ") + what + " at byte " + std::to_string(start));
        }
        return value;
    }

    std::string string(const char* what) {
        const unsigned long length = number(what);
        // One blank separates the length from the characters, which may contain blanks too.
        if (position_ >= text_.size() || length > text_.size() - position_ - 1) {
            throw IndexDamaged(std::string("the ") + what + " is cut short");
        }
        std::string value = text_.substr(position_ + 1, length);
        position_ += 1 + length;
        return value;
    }

private:
    static constexpr unsigned long remaining_limit = 0xFFFFFFFFul;
    std::string text_;
    std::size_t position_ = 0;
};

void read_keys(IndexReader& reader, std::vector<std::string>& keys) {
    if (reader.string("signature") != archive_signature) {
        throw IndexDamaged("it is not a text archive");
    }
    const unsigned long library_version = reader.number("archive version");
    reader.number("tracking flag of the list");
    reader.number("class version of the list");
    const unsigned long count = reader.number("number of keys");
    if (library_version >= first_version_with_item_version) {
        reader.number("item version");
    }
    for (unsigned long i = 0; i < count; ++i) {
        keys.push_back(reader.string("key"));
    }
}

} // namespace

std::string read_trace_index(const std::string& path, std::vector<std::string>& keys) {
    keys.clear();
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in.is_open()) {
        return "";
    }
    IndexReader reader{std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
    try {
        read_keys(reader, keys);
    } catch (const IndexDamaged& damage) {
        return path + " is damaged after " + std::to_string(keys.size()) + " keys: " + damage.what();
    }
    return "";
}

std::string write_trace_index(const std::string& path, const std::vector<std::string>& keys) {
    return replace_file(path, [&keys](std::ofstream& out) {
        {
            boost::archive::text_oarchive archive(out);
            archive << keys;
        } // the archive ends (with its end of line) before the file is closed
        out.close();
        return !out.fail();
    });
}

} // namespace vorn
