// The bounded archive reader reads a file through a window, a few hundred KiB at a time; a
// token, a string or a number may straddle any two windows. Whatever the window, it must read
// what it reads from the whole text: the same values, the same errors at the same bytes.
#include "pluginlib/ArchiveTokens.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include "pluginlib/BoundedArchive.h"
#include "support/TempDir.h"

namespace {

// Element of the vector in Record, so a collection of nested objects has to be read as well;
// operator== lets whole records be compared by EXPECT_EQ.
struct Entry {
    int value = 0;
    bool flag = false;

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/) {
        ar& value;
        ar& flag;
    }
    bool operator==(const Entry& other) const { return value == other.value && flag == other.flag; }
};

// A record with every kind of value the archives of the plug-ins hold.
struct Record {
    int number = 0;
    long long big = 0;
    unsigned int count = 0;
    bool flag = false;
    float ratio = 0;
    double elapsed = 0;
    std::string name;
    std::vector<Entry> values;
    std::map<std::string, double> scores;

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/) {
        ar& number;
        ar& big;
        ar& count;
        ar& flag;
        ar& ratio;
        ar& elapsed;
        ar& name;
        ar& values;
        ar& scores;
    }

    bool operator==(const Record& other) const {
        return number == other.number && big == other.big && count == other.count && flag == other.flag &&
               ratio == other.ratio && elapsed == other.elapsed && name == other.name &&
               values == other.values && scores == other.scores;
    }
};

// The first record holds edge values: the lowest int, the highest long long and unsigned int, a
// name with a double blank and a newline, and a map with an empty key. The second holds defaults
// and empty containers. Three records in all, the first one twice.
std::vector<Record> records() {
    Record first;
    // Written this way because 2147483648 does not fit an int literal, so negating it would give a
    // long instead of the lowest int.
    first.number = -2147483647 - 1;
    first.big = 9223372036854775807LL;
    first.count = 4294967295u;
    first.flag = true;
    first.ratio = 0.33333334f;
    first.elapsed = 1e-05;
    first.name = "a name with  blanks\nand a line";
    first.values = {{0, true}, {-1, false}, {123456789, true}, {7, false}};
    first.scores = {{"", 0.5}, {"rush", -3.25e12}};
    Record second;
    second.name = "";
    second.values = {};
    return {first, second, first};
}

std::string library_text() {
    std::ostringstream out;
    {
        // The archive lives in its own block, so anything it writes when it is destroyed is in the
        // stream before out.str() is taken.
        boost::archive::text_oarchive archive(out);
        const std::vector<Record> written = records();
        archive << written;
    }
    return out.str();
}

// What reading the tokens gives: the records, or the error's message.
std::string outcome(vorn::ArchiveTokens tokens, std::vector<Record>* read = nullptr) {
    // Success and failure come back as one string, so a single comparison covers both: the record
    // count and stop position on success, the error message on failure.
    try {
        vorn::BoundedArchive archive(tokens);
        std::vector<Record> loaded;
        archive >> loaded;
        if (read) {
            *read = loaded;
        }
        return "read " + std::to_string(loaded.size()) + " records, stopped at byte " +
               std::to_string(tokens.position());
    } catch (const vorn::ArchiveError& e) {
        return e.what();
    }
}

vorn::ArchiveTokens through_window(const std::string& text, std::size_t window) {
    // The same text read through a source that yields at most window bytes at a time, with the
    // text's size given up front; ArchiveTokens(text) with no window is the reference read.
    return vorn::ArchiveTokens(vorn::text_source(text), text.size(), window);
}

// A window of 1 gives every byte of a token its own window; 2, 3, 7 and 16 put the cuts at varied
// offsets.
const std::size_t windows[] = {1, 2, 3, 7, 16, 1000};

} // namespace

TEST(ArchiveTokens, ReadsTheSameRecordsThroughAnyWindow) {
    const std::string text = library_text();
    std::vector<Record> whole;
    // The reference read must first give back exactly what was written, or the other comparisons
    // would mean nothing.
    const std::string expected = outcome(vorn::ArchiveTokens(text), &whole);
    ASSERT_EQ(whole, records()) << expected;
    for (const std::size_t window : windows) {
        std::vector<Record> windowed;
        EXPECT_EQ(outcome(through_window(text, window), &windowed), expected) << "window " << window;
        EXPECT_EQ(windowed, whole) << "window " << window;
    }
}

TEST(ArchiveTokens, EveryCutAndEveryDamagedByteReadsTheSameThroughAnyWindow) {
    const std::string text = library_text();
    std::vector<std::string> damaged;
    // Every prefix from length 0 up to one byte short, then every byte replaced by a letter, a
    // blank that splits a token, and a digit that lengthens a number.
    for (std::size_t length = 0; length < text.size(); ++length) {
        damaged.push_back(text.substr(0, length));
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
        for (const char replacement : {'x', ' ', '9'}) {
            std::string changed = text;
            changed[at] = replacement;
            damaged.push_back(changed);
        }
    }
    for (const std::string& input : damaged) {
        const std::string expected = outcome(vorn::ArchiveTokens(input));
        for (const std::size_t window : windows) {
            // ASSERT stops at the first mismatch instead of reporting thousands of inputs.
            ASSERT_EQ(outcome(through_window(input, window)), expected)
                << "window " << window << ", input \"" << input << "\"";
        }
    }
}

TEST(ArchiveTokens, ASourceShorterThanItsSizeEndsTheArchiveThere) {
    // A file cut short after it was measured: the reader stops at its real end.
    const std::string text = library_text();
    const std::string cut = text.substr(0, text.size() / 2);
    for (const std::size_t window : windows) {
        // The source holds half the bytes while the declared size is the full length, so the end
        // of the archive is found in the middle.
        vorn::ArchiveTokens tokens(vorn::text_source(cut), text.size(), window);
        const std::string result = outcome(std::move(tokens));
        EXPECT_NE(result.find("the archive ends"), std::string::npos) << result;
    }
}

TEST(ArchiveTokens, OpensRegularFilesAndRefusesThemOverTheLimit) {
    testsupport::ScopedWorkDir dir;
    const std::string text = library_text();
    dir.write("records.archive", text);
    // A missing file is no error: it gives an empty optional, while a file over the limit or a
    // FIFO throws ArchiveError.
    EXPECT_FALSE(vorn::open_archive_file("missing.archive", text.size()).has_value());
    std::optional<vorn::ArchiveTokens> tokens = vorn::open_archive_file("records.archive", text.size());
    ASSERT_TRUE(tokens.has_value());
    std::vector<Record> read;
    outcome(std::move(*tokens), &read);
    EXPECT_EQ(read, records());
    // A named pipe in the scratch folder, to be refused as not being a regular file.
    ASSERT_EQ(::mkfifo("pipe.archive", 0644), 0);
    const std::string over = "records.archive holds " + std::to_string(text.size()) +
                             " bytes, more than the " + std::to_string(text.size() - 1) + " allowed";
    for (const auto& [path, failure] : std::vector<std::pair<std::string, std::string>>{
             {"records.archive", over}, {"pipe.archive", "pipe.archive is not a regular file"}}) {
        try {
            // The limit is one byte under the file's size, so records.archive is over it by
            // exactly one byte.
            vorn::open_archive_file(path, text.size() - 1);
            ADD_FAILURE() << path << " was opened";
        } catch (const vorn::ArchiveError& e) {
            EXPECT_EQ(std::string(e.what()), failure);
        }
        std::string whole;
        EXPECT_THROW(vorn::read_archive_file(path, text.size() - 1, whole), vorn::ArchiveError);
    }
}

// A vector read item by item gives what the whole vector gives, and says where its count stands
// and whether anything but blanks follows it, through any window.
TEST(ArchiveTokens, AVectorReadItemByItemEndsWhereTheWholeOneEnds) {
    const std::string text = library_text();
    // The exact text, the text with trailing blanks, and the text with one more token after it.
    for (const std::string& input : {text, text + "  \n", text + " 0"}) {
        for (const std::size_t window : windows) {
            vorn::ArchiveTokens tokens = through_window(input, window);
            vorn::BoundedArchive archive(tokens);
            archive.begin_vector<Record>();
            // The offset of the vector's count token, which is "3 " for three records.
            const std::size_t count_at = tokens.next_token_position();
            EXPECT_EQ(input.substr(count_at, 2), "3 ");
            ASSERT_EQ(archive.collection_count(), 3u);
            std::vector<Record> read(3);
            for (Record& record : read) {
                archive >> record;
            }
            EXPECT_EQ(read, records()) << "window " << window;
            // Reading stops one byte before the end of the text in all three inputs; at_end then
            // tells blanks from a further token.
            EXPECT_EQ(tokens.position(), text.size() - 1) << "window " << window;
            EXPECT_EQ(tokens.at_end(), input != text + " 0") << "window " << window;
        }
    }
}
