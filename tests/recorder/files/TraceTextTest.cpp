// The trace writer must produce exactly what the archive library writes for the same trace.
#include "files/TraceText.h"

#include <random>
#include <sstream>
#include <string>

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <gtest/gtest.h>

namespace {

using namespace vorn;

// The library's text of the trace, without the end of line of a finished archive.
std::string library_text(const Trace& trace) {
    std::ostringstream out;
    {
        // The archive lives in its own block so it is destroyed, and its text finished, before
        // out.str() is read below.
        boost::archive::text_oarchive archive(out);
        archive << trace;
    }
    std::string text = out.str();
    // Only one final end of line is dropped, so the result can be compared with format_trace text
    // that ends without one; the empty check keeps back() off an empty string.
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

// A trace of every shape: empty first collections followed by full ones, empty and blank
// strings, negative and extreme numbers.
Trace varied_trace(unsigned seed) {
    // Seeding from the test's loop makes each of the 300 traces reproducible, so the seed printed
    // on failure rebuilds the same trace.
    std::mt19937 random(seed);
    // The cast can make the value negative, and % keeps the sign, so numbers run from -5099 to
    // 4899: for example 12345 gives 12345 % 5000 = 2345, then 2245.
    auto number = [&random] { return static_cast<int>(random()) % 5000 - 100; };
    auto size = [&random](int most) {
        // Values run from 0 to most inclusive, the +1 making most itself reachable; 0 gives the
        // empty collections the loops below then skip.
        return static_cast<std::size_t>(random() % static_cast<unsigned>(most + 1));
    };
    // Empty, blank-only, doubled-blank and newline names test strings whose end the text cannot
    // show by a separator.
    const std::string names[] = {"", " ", "Protoss Zealot", "two  blanks", "new\nline", "Twin Rivers"};
    auto name = [&] { return names[random() % 6]; };

    Trace trace;
    trace.game.map_name = name();
    // The full unsigned range is drawn, so counts above INT_MAX occur.
    trace.game.player_count = static_cast<unsigned int>(random());
    trace.game.replay_frames = number();
    for (std::size_t i = size(3); i > 0; --i) {
        PlayerTrace p{number(), number(), name(), name(), number(), number(), {}};
        for (std::size_t f = size(4); f > 0; --f) {
            p.frames.push_back({number(), number(), number(), number(), number()});
        }
        trace.players.push_back(p);
    }
    for (std::size_t i = size(6); i > 0; --i) {
        UnitTrace u{number(), number(), name(), number(), -1, number(), {}};
        for (std::size_t f = size(5); f > 0; --f) {
            u.frames.push_back({number(), 1, number(), number(), number(), number(), -1});
        }
        trace.units.push_back(u);
    }
    for (std::size_t i = size(4); i > 0; --i) {
        BuildingTrace b{number(), number(), name(), number(), number(), number(), {}};
        for (std::size_t f = size(3); f > 0; --f) {
            b.frames.push_back({number(), static_cast<int>(random() % 4)});
        }
        trace.buildings.push_back(b);
    }
    for (std::size_t i = size(3); i > 0; --i) {
        trace.upgrades.push_back({number(), name(), number(), number(), -1, number()});
    }
    trace.winner = name();
    return trace;
}

TEST(TraceText, MatchesTheArchiveLibraryForTracesOfEveryShape) {
    // ASSERT stops at the first mismatch, so the log names one failing seed instead of hundreds.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        const Trace trace = varied_trace(seed);
        ASSERT_EQ(format_trace(trace), library_text(trace)) << "seed " << seed;
    }
}

TEST(TraceText, MatchesTheArchiveLibraryForEmptyTraceAndExtremeNumbers) {
    // A default Trace covers every collection empty and every string empty at once.
    EXPECT_EQ(format_trace(Trace{}), library_text(Trace{}));

    Trace extremes;
    extremes.game.player_count = 4294967295u;
    // INT_MIN is written as -2147483647 - 1 because 2147483648 does not fit an int, so -2147483648
    // would not have type int.
    extremes.game.replay_frames = -2147483647 - 1;
    extremes.units.push_back({2147483647, 0, "x", -2147483647 - 1, -1, 0, {{0, 0, 0, 0, -5, -6, -1}}});
    EXPECT_EQ(format_trace(extremes), library_text(extremes));
}

// Far more text than the writer first makes room for: building and player frames, long numbers
// and a long name.
TEST(TraceText, MatchesTheArchiveLibraryForATraceOfAWholeLongGame) {
    Trace trace;
    trace.game.map_name = std::string(50000, 'm');
    PlayerTrace player{0, 2, "Protoss", "Ann", 10, 10, {}};
    BuildingTrace building{7, 154, "Protoss Nexus", 0, 0, -1, {}};
    for (int frame = 0; frame < 30000; ++frame) {
        // Two of the five numbers are ten digits, one with a sign, so each of the 30000 frames
        // adds many characters.
        player.frames.push_back({frame, 1000000 + frame, -frame, 2147483647, -2147483647 - 1});
        building.frames.push_back({frame, frame % 4});
    }
    trace.players.push_back(player);
    trace.buildings.push_back(building);
    trace.winner = std::string(5000, 'w');
    EXPECT_EQ(format_trace(trace), library_text(trace));
}

TEST(TraceText, IsReadBackByTheArchiveLibrary) {
    const Trace written = varied_trace(42);
    // format_trace text has no final end of line, and the library reader must still accept it.
    std::istringstream in(format_trace(written));
    Trace read;
    {
        boost::archive::text_iarchive archive(in);
        archive >> read;
    }
    // Both traces are compared through their library text, so every field counts without an
    // equality operator on Trace.
    EXPECT_EQ(library_text(read), library_text(written));
}

} // namespace
