#include "files/TraceText.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <type_traits>

#include <boost/archive/basic_archive.hpp>

namespace vorn {

namespace {

// Tokens separated by single blanks; a string is its length, a blank and its bytes. A whole
// game's trace is hundreds of thousands of numbers: they are printed straight into spare room
// at the end of the text, which grows only when the room runs short.
class ArchiveText {
public:
    explicit ArchiveText(std::size_t expected_size) { text_.resize(expected_size); }

    template <class Integer>
    void number(Integer value) {
        static_assert(std::is_integral_v<Integer>);
        make_room(max_number_length + 1);
        char* cursor = text_.data() + used_;
        if (used_ != 0) {
            *cursor++ = ' ';
        }
        cursor = std::to_chars(cursor, text_.data() + text_.size(), value).ptr;
        used_ = static_cast<std::size_t>(cursor - text_.data());
    }

    void string(const std::string& value) {
        number(value.size());
        make_room(value.size() + 1);
        text_[used_++] = ' ';
        value.copy(text_.data() + used_, value.size());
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

    std::string take() {
        text_.resize(used_);
        return std::move(text_);
    }

private:
    // Digits and sign of the longest number written (a 64-bit count).
    static constexpr std::size_t max_number_length = 21;

    void make_room(std::size_t length) {
        if (text_.size() - used_ < length) {
            text_.resize(std::max(2 * text_.size(), used_ + length));
        }
    }

    std::string text_;     // the text written so far, then spare room
    std::size_t used_ = 0; // length of the text written so far
};

class TraceFormatter {
public:
    explicit TraceFormatter(const Trace& trace) : out_(estimated_size(trace)) {}

    std::string format(const Trace& trace) {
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
        return out_.take();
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

    static std::size_t estimated_size(const Trace& trace) {
        std::size_t frames = 0;
        for (const UnitTrace& u : trace.units) {
            frames += u.frames.size();
        }
        return 4096 + 24 * frames +
               64 * (trace.units.size() + trace.buildings.size() + trace.upgrades.size());
    }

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

std::string format_trace(const Trace& trace) {
    return TraceFormatter(trace).format(trace);
}

} // namespace vorn
