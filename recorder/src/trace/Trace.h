#pragma once
// The record of one replayed game. Field order is the archive order: changing it changes the
// file format of every trace written from now on.
#include <string>
#include <vector>

#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

namespace vorn {

// The replayed game as a whole, set once at its start.
struct GameTrace {
    // map_name is the map's name as the host reports it; player_count leaves out the neutral
    // player; replay_frames is the replay's length, known from its start.
    std::string map_name;
    unsigned int player_count = 0;
    int replay_frames = 0;

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/) {
        ar& map_name;
        ar& player_count;
        ar& replay_frames;
    }
};

// One player, not the neutral one, with a sample each frame its stock or supply changed.
struct PlayerTrace {
    // Resources and supply (half units, as the host reports them) at one frame.
    struct PlayerFrame {
        int frame = 0;
        int minerals = 0;
        int gas = 0;
        int supply_used = 0;
        int supply_total = 0;

        // The frame number is not compared: equal frames carry no new information. Defined here:
        // it runs for every player in every frame.
        bool operator==(const PlayerFrame& other) const {
            return minerals == other.minerals && gas == other.gas && supply_used == other.supply_used &&
                   supply_total == other.supply_total;
        }
        bool operator!=(const PlayerFrame& other) const { return !(*this == other); }

        template <class Archive>
        void serialize(Archive& ar, const unsigned int /*version*/) {
            ar& frame;
            ar& minerals;
            ar& gas;
            ar& supply_used;
            ar& supply_total;
        }
    };

    int id = 0;
    int race_id = 0;
    std::string race_name;
    std::string name;
    int start_x = 0; // tiles
    int start_y = 0; // tiles
    std::vector<PlayerFrame> frames;

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/) {
        ar& id;
        ar& race_id;
        ar& race_name;
        ar& name;
        ar& start_x;
        ar& start_y;
        ar& frames;
    }
};

// One unit of a player, from its creation (or its morph into another traced type) to its
// death, with a sample each frame its state changed or it moved far enough. A unit that morphs
// has one trace per traced type; only the newest is closed when it dies.
struct UnitTrace {
    struct UnitFrame {
        int frame = 0;
        int constructed = 1; // 0 while being constructed
        int hit_points = 0;
        int shields = 0;
        int x = 0;       // pixels
        int y = 0;       // pixels
        int target = -1; // id of the unit attacked, -1 when not attacking

        // Same state and at most 24 pixels apart (Manhattan); the frame number is not compared.
        // Defined here: it runs for every traced unit in every frame.
        bool is_similar(const UnitFrame& other) const {
            if (constructed != other.constructed || hit_points != other.hit_points ||
                shields != other.shields || target != other.target) {
                return false;
            }
            // In 64 bits: positions come from the host and their difference must not overflow.
            const long long dx = static_cast<long long>(x) - other.x;
            const long long dy = static_cast<long long>(y) - other.y;
            return (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy) < similar_distance;
        }

        // Movements shorter than this (Manhattan, pixels) are not worth a new sample.
        static constexpr long long similar_distance = 25;

        template <class Archive>
        void serialize(Archive& ar, const unsigned int /*version*/) {
            ar& frame;
            ar& constructed;
            ar& hit_points;
            ar& shields;
            ar& x;
            ar& y;
            ar& target;
        }
    };

    int id = 0;
    int type_id = 0;
    std::string type_name;
    int created = 0;
    int destroyed = -1; // -1 while alive
    int owner = 0;      // after the frame numbers here, before them in BuildingTrace
    std::vector<UnitFrame> frames;

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/) {
        ar& id;
        ar& type_id;
        ar& type_name;
        ar& created;
        ar& destroyed;
        ar& owner;
        ar& frames;
    }
};

// One building of a player, for its whole life across morphs, with its state each frame it
// changed.
struct BuildingTrace {
    enum State : int { Constructing = 0, Idle = 1, Training = 2, Upgrading = 3 };

    struct BuildingFrame {
        int frame = 0;
        int state = Idle;

        // Only the state is compared.
        bool operator==(const BuildingFrame& other) const;
        bool operator!=(const BuildingFrame& other) const { return !(*this == other); }

        template <class Archive>
        void serialize(Archive& ar, const unsigned int /*version*/) {
            ar& frame;
            ar& state;
        }
    };

    int id = 0;
    int type_id = 0;
    std::string type_name;
    int owner = 0;
    int created = 0;
    int destroyed = -1; // -1 while standing
    std::vector<BuildingFrame> frames;

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/) {
        ar& id;
        ar& type_id;
        ar& type_name;
        ar& owner;
        ar& created;
        ar& destroyed;
        ar& frames;
    }
};

// One research of an upgrade level by a player, from the frame the host reports it running to
// the frame it stops (finished or cancelled).
struct UpgradeTrace {
    int type_id = 0;
    std::string name;
    int player = 0;
    int started = 0;
    int finished = -1; // -1 while the research runs
    int level = 0;     // the level being researched

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/) {
        ar& type_id;
        ar& name;
        ar& player;
        ar& started;
        ar& finished;
        ar& level;
    }
};

// The whole trace of a game; the winner is the winning player's name, empty while unknown.
struct Trace {
    GameTrace game;
    std::vector<PlayerTrace> players;
    std::vector<UnitTrace> units;
    std::vector<BuildingTrace> buildings;
    std::vector<UpgradeTrace> upgrades;
    std::string winner;

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/) {
        ar& game;
        ar& players;
        ar& units;
        ar& buildings;
        ar& upgrades;
        ar& winner;
    }
};

} // namespace vorn
