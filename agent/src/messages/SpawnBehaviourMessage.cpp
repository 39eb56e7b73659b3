/*
 * Encodes a SpawnBehaviour request as a Message holding its id, the kind's name and the kind's own
 * keys, and decodes it back. Writing visits the request variant with Writer, which supplies both
 * the name and the keys. Reading takes the name first, then read_request picks the Reader method
 * that reads that kind's keys. Names and keys on the two sides must match pair by pair, or
 * decoding throws or yields Unknown.
 */
#include "messages/SpawnBehaviourMessage.h"

namespace vorn {

namespace {

const char* const kind_key = "behaviour";
const char* const id_key = "behaviourId";

using Spawn = SpawnBehaviourMessage;

// The kind's name and keys, written into a message.
struct Writer {
    // Writes go to the caller's message, and through its shared map to every copy of it.
    Message& message;

    // These overloads are static so kind() can call them without a message; each must equal the
    // string that read_request compares against.
    static const char* name(const Spawn::Train&) { return "train"; }
    static const char* name(const Spawn::Harvest&) { return "harvest"; }
    static const char* name(const Spawn::Build&) { return "build"; }
    static const char* name(const Spawn::AttackBase&) { return "attackBase"; }
    static const char* name(const Spawn::ScoutBaseLocation&) { return "scoutBaseLocation"; }
    static const char* name(const Spawn::MoveTo&) { return "moveto"; }
    static const char* name(const Spawn::Archon&) { return "archon"; }
    static const char* name(const Spawn::Expand&) { return "expand"; }
    // Returns the stored name, so a request decoded as Unknown writes back under the same kind.
    static const std::string& name(const Spawn::Unknown& unknown) { return unknown.kind; }

    // Each operator sets only the kind's own keys; to_message has already written the id and the
    // kind before the visit.
    void operator()(const Spawn::Train& train) const {
        message.set("unit", train.type);
        message.set("producer", train.producer);
    }
    void operator()(const Spawn::Harvest& harvest) const {
        message.set("harvesters", harvest.harvesters);
        message.set("minerals", harvest.minerals);
    }
    void operator()(const Spawn::Build& build) const {
        message.set("type", build.type);
        message.set("worker", build.worker);
        message.set("location", build.location);
    }
    void operator()(const Spawn::AttackBase& attack) const {
        message.set("position", attack.position);
        message.set("unit", attack.units);
    }
    void operator()(const Spawn::ScoutBaseLocation& scout) const {
        // AttackBase, ScoutBaseLocation and MoveTo share the position and unit keys, but here the
        // key holds a vector of positions, so the readers must cast to the matching type.
        message.set("position", scout.positions);
        message.set("unit", scout.units);
    }
    void operator()(const Spawn::MoveTo& move) const {
        message.set("position", move.position);
        message.set("unit", move.units);
    }
    void operator()(const Spawn::Archon& archon) const { message.set("unit", archon.units); }
    void operator()(const Spawn::Expand& expand) const {
        message.set("worker", expand.worker);
        message.set("location", expand.location);
    }
    // Unknown carries no values, so only the id and the kind are written for it.
    void operator()(const Spawn::Unknown&) const {}
};

// Each kind read key by key in the order of its request; the id goes into spawn.
class Reader {
public:
    // Holds references only, so the Reader must not outlive the message or the spawn it was given;
    // from_message keeps both alive for the whole call.
    Reader(const Message& message, Spawn& spawn) : message(message), spawn(spawn) {}

    // read_id stores the id in the spawn being built, as a side effect, rather than in the
    // returned kind.
    Spawn::Train train() const {
        read_id();
        Spawn::Train train;
        train.producer = group("producer");
        train.type = message.get_as<BWAPI::UnitType>("unit");
        return train;
    }
    Spawn::Harvest harvest() const {
        read_id();
        Spawn::Harvest harvest;
        harvest.minerals = group("minerals");
        harvest.harvesters = group("harvesters");
        return harvest;
    }
    // Build reads the worker and the location before the id, so a message lacking all three logs
    // the worker key.
    Spawn::Build build() const {
        Spawn::Build build;
        build.worker = group("worker");
        build.location = position("location");
        read_id();
        build.type = message.get_as<BWAPI::UnitType>("type");
        return build;
    }
    Spawn::AttackBase attack_base() const {
        Spawn::AttackBase attack;
        attack.units = group("unit");
        attack.position = position("position");
        read_id();
        return attack;
    }
    Spawn::ScoutBaseLocation scout_base_location() const {
        Spawn::ScoutBaseLocation scout;
        scout.units = group("unit");
        scout.positions = message.get_as<std::vector<BWAPI::Position>>("position");
        read_id();
        return scout;
    }
    Spawn::Expand expand() const {
        read_id();
        Spawn::Expand expand;
        // Expand's location is a TilePosition, so a Position stored under this key fails the cast
        // and throws.
        expand.location = message.get_as<BWAPI::TilePosition>("location");
        expand.worker = group("worker");
        return expand;
    }
    Spawn::MoveTo move_to() const {
        Spawn::MoveTo move;
        move.position = position("position");
        read_id();
        move.units = group("unit");
        return move;
    }
    Spawn::Archon archon() const {
        read_id();
        // Archon has a single member, so brace initialisation fills its units.
        return {group("unit")};
    }

private:
    // Changes spawn through the reference even though the method is const; constness covers only
    // the Reader's own members.
    void read_id() const { spawn.behaviour_id = message.get_as<int>(id_key); }
    MyUnitGroup group(const char* key) const { return message.get_as<MyUnitGroup>(key); }
    BWAPI::Position position(const char* key) const { return message.get_as<BWAPI::Position>(key); }

    const Message& message;
    Spawn& spawn;
};

// Compares the kind with each name in turn. A name that matches none becomes Unknown without
// further reads, so behaviour_id keeps its default of -1.
Spawn::Request read_request(const std::string& kind, const Reader& read) {
    if (kind == "train") {
        return read.train();
    }
    if (kind == "harvest") {
        return read.harvest();
    }
    if (kind == "build") {
        return read.build();
    }
    if (kind == "attackBase") {
        return read.attack_base();
    }
    if (kind == "scoutBaseLocation") {
        return read.scout_base_location();
    }
    if (kind == "expand") {
        return read.expand();
    }
    if (kind == "moveto") {
        return read.move_to();
    }
    if (kind == "archon") {
        return read.archon();
    }
    return Spawn::Unknown{kind};
}

} // namespace

std::string SpawnBehaviourMessage::kind() const {
    // std::visit picks the name overload for the active alternative, and std::string accepts both
    // the const char* names and Unknown's stored string.
    return std::visit([](const auto& kind) { return std::string(Writer::name(kind)); }, request);
}

Message SpawnBehaviourMessage::to_message() const {
    Message message;
    message.id = SpawnBehaviour;
    // The id is written for every kind, Unknown included, although read_request reads it back only
    // for the known kinds.
    message.set(id_key, behaviour_id);
    message.set_string(kind_key, kind());
    std::visit(Writer{message}, request);
    return message;
}

SpawnBehaviourMessage SpawnBehaviourMessage::from_message(const Message& message) {
    SpawnBehaviourMessage spawn;
    // The Reader takes spawn by reference so that read_id fills spawn.behaviour_id while the
    // request is built; the request is assigned only after read_request returns.
    spawn.request = read_request(message.get_string(kind_key), Reader(message, spawn));
    return spawn;
}

} // namespace vorn
