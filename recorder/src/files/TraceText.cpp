#include "files/TraceText.h"

#include <charconv>
#include <cstddef>
#include <type_traits>

#include <boost/archive/basic_archive.hpp>

namespace vorn {

namespace {

// Tokens separated by single blanks; a string is its length, a blank and its bytes. A whole
// game's trace is hundreds of thousands of numbers: they are printed straight into a buffer of a
// fixed size, which goes to the output whenever it runs short, so that the text is never held
// whole (memory that a large trace would take fresh, page by page, at the end of every game).
class ArchiveText {
public:
    explicit ArchiveText(const TraceOutput& output) : output_(output), buffer_(buffer_size, '\0') {}

    template <class Integer>
    void number(Integer value) {
        static_assert(std::is_integral_v<Integer>);
        make_room(max_number_length + 1);
        char* cursor = buffer_.data() + used_;
        if (started_) {
            *cursor++ = ' ';
        }
        started_ = true;
        cursor = std::to_chars(cursor, buffer_.data() + buffer_.size(), value).ptr;
        used_ = static_cast<std::size_t>(cursor - buffer_.data());
    }

    void string(const std::string& value) {
        number(value.size());
        make_room(1);
        buffer_[used_++] = ' ';
        if (value.size() > buffer_.size() - used_) {
            // Longer than the room left: it goes out on its own.
            flush();
            output_(value);
            return;
        }
        value.copy(buffer_.data() + used_, value.size());
        used_ += value.size();
    }

    // Tracking flag and class version of a class, before its first object only.
    void class_information(bool& written) {
        if (!written) {
            number(0); // never tracked
            number(0); // class version
            written = true;
        }
    }

    // A collection's count and the class version of its items.
    void collection(std::size_t count) {
        number(count);
        number(0);
    }

    void flush() {
        if (used_ != 0) {
            output_(std::string_view(buffer_.data(), used_));
            used_ = 0;
        }
    }

private:
    // Digits and sign of the longest number written (a 64-bit count).
    static constexpr std::size_t max_number_length = 21;
    static constexpr std::size_t buffer_size = std::size_t(64) << 10;

    void make_room(std::size_t length) {
        if (buffer_.size() - used_ < length) {
            flush();
        }
    }

    const TraceOutput& output_;
    std::string buffer_;
    std::size_t used_ = 0; // bytes of the buffer not yet given to the output
    bool started_ = false; // whether a token was written: every later one follows a blank
};

class TraceFormatter {
public:
    explicit TraceFormatter(const TraceOutput& output) : out_(output) {}

    void format(const Trace& trace) {
        out_.string(boost::archive::BOOST_ARCHIVE_SIGNATURE());
        out_.number(static_cast<unsigned int>(boost::archive::BOOST_ARCHIVE_VERSION()));
        out_.class_information(seen_.trace);
        game(trace.game);
        list(trace.players, seen_.players, seen_.player, [this](const PlayerTrace& p) { player(p); });
        list(trace.units, seen_.units, seen_.unit, [this](const UnitTrace& u) { unit(u); });
        list(trace.buildings, seen_.buildings, seen_.building,
             [this](const BuildingTrace& b) { building(b); });
        list(trace.upgrades, seen_.upgrades, seen_.upgrade, [this](const UpgradeTrace& u) { upgrade(u); });
        out_.string(trace.winner);
        out_.flush();
    }

private:
    // Whether the class information of each class was written yet.
    struct Seen {
        bool trace = false, game = false;
        bool players = false, player = false, player_frames = false, player_frame = false;
        bool units = false, unit = false, unit_frames = false, unit_frame = false;
        bool buildings = false, building = false, building_frames = false, building_frame = false;
        bool upgrades = false, upgrade = false;
    };

    template <class Item, class Write>
    void list(const std::vector<Item>& items, bool& list_seen, bool& item_seen, Write write) {
        out_.class_information(list_seen);
        out_.collection(items.size());
        for (const Item& item : items) {
            out_.class_information(item_seen);
            write(item);
        }
    }

    void game(const GameTrace& g) {
        out_.class_information(seen_.game);
        out_.string(g.map_name);
        out_.number(g.player_count);
        out_.number(g.replay_frames);
    }

    void player(const PlayerTrace& p) {
        out_.number(p.id);
        out_.number(p.race_id);
        out_.string(p.race_name);
        out_.string(p.name);
        out_.number(p.start_x);
        out_.number(p.start_y);
        list(p.frames, seen_.player_frames, seen_.player_frame, [this](const PlayerTrace::PlayerFrame& f) {
            out_.number(f.frame);
            out_.number(f.minerals);
            out_.number(f.gas);
            out_.number(f.supply_used);
            out_.number(f.supply_total);
        });
    }

    void unit(const UnitTrace& u) {
        out_.number(u.id);
        out_.number(u.type_id);
        out_.string(u.type_name);
        out_.number(u.created);
        out_.number(u.destroyed);
        out_.number(u.owner);
        list(u.frames, seen_.unit_frames, seen_.unit_frame, [this](const UnitTrace::UnitFrame& f) {
            out_.number(f.frame);
            out_.number(f.constructed);
            out_.number(f.hit_points);
            out_.number(f.shields);
            out_.number(f.x);
            out_.number(f.y);
            out_.number(f.target);
        });
    }

    void building(const BuildingTrace& b) {
        out_.number(b.id);
        out_.number(b.type_id);
        out_.string(b.type_name);
        out_.number(b.owner);
        out_.number(b.created);
        out_.number(b.destroyed);
        list(b.frames, seen_.building_frames, seen_.building_frame,
             [this](const BuildingTrace::BuildingFrame& f) {
                 out_.number(f.frame);
                 out_.number(f.state);
             });
    }

    void upgrade(const UpgradeTrace& u) {
        out_.number(u.type_id);
        out_.string(u.name);
        out_.number(u.player);
        out_.number(u.started);
        out_.number(u.finished);
        out_.number(u.level);
    }

    ArchiveText out_;
    Seen seen_;
};

} // namespace

void format_trace(const Trace& trace, const TraceOutput& output) {
    TraceFormatter(output).format(trace);
}

std::string format_trace(const Trace& trace) {
    std::string text;
    format_trace(trace, [&text](std::string_view piece) { text.append(piece); });
    return text;
}

} // namespace vorn
