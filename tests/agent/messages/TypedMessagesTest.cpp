// Each message kind's struct writes the keys and value types the layers exchange, and reads
// back what it wrote.
#include <string>
#include <vector>

#include <BWAPI/Position.h>
#include <BWAPI/UnitType.h>

#include <gtest/gtest.h>

#include "messages/BehaviourStatusMessage.h"
#include "messages/BuildingCompletedMessage.h"
#include "messages/GiveUnitsMessage.h"
#include "messages/LocationScoutedMessage.h"
#include "messages/NewPlanMessage.h"
#include "messages/PlanFinishedMessage.h"
#include "messages/SpawnBehaviourMessage.h"
#include "messages/UnitsReleasedMessage.h"
#include "messages/WithdrawUnitsMessage.h"

using namespace vorn;
using BWAPI::Position;
using BWAPI::TilePosition;
using BWAPI::UnitType;
using Spawn = SpawnBehaviourMessage;
namespace Types = BWAPI::UnitTypes;

// Each kind's to_message is checked twice: the raw keys and value types through get_as or
// get_string, and, where the struct has from_message, the typed read back. A key read with the
// wrong type would throw here, as the next test shows.
TEST(TypedMessages, EachKindWritesItsIdAndKeys) {
    PlanItem item;
    item.kind = PlanItem::SCOUT;
    const Message plan = NewPlanMessage{{item}}.to_message();
    EXPECT_EQ(plan.id, NewPlan);
    EXPECT_EQ(plan.get_as<std::vector<PlanItem>>("plan").size(), 1u);
    EXPECT_EQ(NewPlanMessage::from_message(plan).plan.size(), 1u);

    const Message finished = PlanFinishedMessage().to_message();
    EXPECT_EQ(finished.id, PlanFinished);
    // A default-constructed PlanFinishedMessage carries this fixed text under "planFinished".
    EXPECT_EQ(finished.get_string("planFinished"), "Plan id?");

    // The units go under "unit" here but under "units" for UnitsReleased, so keys differ by kind
    // and must be matched exactly.
    const Message withdraw = WithdrawUnitsMessage{}.to_message();
    EXPECT_EQ(withdraw.id, WithdrawUnits);
    EXPECT_NO_THROW(withdraw.get_as<MyUnitGroup>("unit"));

    const Message released = UnitsReleasedMessage{}.to_message();
    EXPECT_EQ(released.id, UnitsReleased);
    EXPECT_NO_THROW(released.get_as<MyUnitGroup>("units"));

    // GiveUnits writes its id as "behaviour_id", whereas BehaviourStatus and SpawnBehaviour use
    // "behaviourId".
    const Message give = GiveUnitsMessage{12, MyUnitGroup()}.to_message();
    EXPECT_EQ(give.id, GiveUnits);
    EXPECT_EQ(give.get_as<int>("behaviour_id"), 12);
    EXPECT_EQ(GiveUnitsMessage::from_message(give).behaviour_id, 12);

    // failure(7) writes the text "Failure". The success(7) round trip below checks that failed()
    // depends on that text and not merely on the key being present.
    const Message status = BehaviourStatusMessage::failure(7).to_message();
    EXPECT_EQ(status.id, BehaviourStatus);
    EXPECT_EQ(status.get_as<int>("behaviourId"), 7);
    EXPECT_EQ(status.get_string("behaviourStatus"), "Failure");
    EXPECT_TRUE(BehaviourStatusMessage::from_message(status).failed());
    EXPECT_FALSE(
        BehaviourStatusMessage::from_message(BehaviourStatusMessage::success(7).to_message()).failed());

    const Message completed = BuildingCompletedMessage{}.to_message();
    EXPECT_EQ(completed.id, BuildingCompleted);
    EXPECT_NO_THROW(completed.get_as<MyUnitGroup>("building"));

    const Message scouted = LocationScoutedMessage{Position(9, 8)}.to_message();
    EXPECT_EQ(scouted.id, LocationScouted);
    EXPECT_EQ(scouted.get_as<Position>("location"), Position(9, 8));
    EXPECT_EQ(LocationScoutedMessage::from_message(scouted).location, Position(9, 8));
}

// A missing key and a key of the wrong type both surface as boost::bad_any_cast. Here the string
// "seven" cannot be read as an int, and an empty Message has neither "plan" nor "planFinished".
TEST(TypedMessages, AMissingOrMistypedKeyThrows) {
    Message wrong;
    wrong.set_string("behaviourId", "seven");
    wrong.set_string("behaviourStatus", "Success");
    EXPECT_THROW(BehaviourStatusMessage::from_message(wrong), boost::bad_any_cast);
    EXPECT_THROW(NewPlanMessage::from_message(Message()), boost::bad_any_cast);
    EXPECT_THROW(PlanFinishedMessage::from_message(Message()), boost::bad_any_cast);
}

// kind is the exact text expected under "behaviour", request is the variant alternative to write,
// and keys pairs each written key with a check of its stored type.
struct SpawnCase {
    const char* kind;
    Spawn::Request request;
    // Each key of the kind and a check of its value type.
    std::vector<std::pair<const char*, void (*)(const Message&, const char*)>> keys;
};

// Fits the function-pointer slot of SpawnCase. Streaming the key into the expectation names the
// failing key in the report.
template <typename T>
void holds(const Message& message, const char* key) {
    EXPECT_NO_THROW(message.get_as<T>(key)) << key;
}

TEST(TypedMessages, EachSpawnKindWritesItsNameAndKeysAndReadsThemBack) {
    // The names mix spellings ("moveto" against "attackBase"), and ScoutBaseLocation stores its
    // vector under the singular key "position". These strings must match the writer byte for byte.
    const std::vector<SpawnCase> cases = {
        {"train",
         Spawn::Train{Types::Protoss_Zealot, MyUnitGroup()},
         {{"unit", holds<UnitType>}, {"producer", holds<MyUnitGroup>}}},
        {"harvest",
         Spawn::Harvest{MyUnitGroup(), MyUnitGroup()},
         {{"harvesters", holds<MyUnitGroup>}, {"minerals", holds<MyUnitGroup>}}},
        {"build",
         Spawn::Build{Types::Protoss_Pylon, MyUnitGroup(), Position(64, 96)},
         {{"type", holds<UnitType>}, {"worker", holds<MyUnitGroup>}, {"location", holds<Position>}}},
        {"attackBase",
         Spawn::AttackBase{Position(5, 6), MyUnitGroup()},
         {{"position", holds<Position>}, {"unit", holds<MyUnitGroup>}}},
        {"scoutBaseLocation",
         Spawn::ScoutBaseLocation{{Position(1, 2)}, MyUnitGroup()},
         {{"position", holds<std::vector<Position>>}, {"unit", holds<MyUnitGroup>}}},
        {"moveto",
         Spawn::MoveTo{Position(3, 4), MyUnitGroup()},
         {{"position", holds<Position>}, {"unit", holds<MyUnitGroup>}}},
        {"archon", Spawn::Archon{MyUnitGroup()}, {{"unit", holds<MyUnitGroup>}}},
        {"expand",
         Spawn::Expand{MyUnitGroup(), TilePosition(7, 8)},
         {{"worker", holds<MyUnitGroup>}, {"location", holds<TilePosition>}}},
    };
    for (const SpawnCase& c : cases) {
        SCOPED_TRACE(c.kind);
        // The same behaviour id 21 goes with every kind, so the id check below is independent of
        // the request.
        const Message message = Spawn{21, c.request}.to_message();
        EXPECT_EQ(message.id, SpawnBehaviour);
        EXPECT_EQ(message.get_string("behaviour"), c.kind);
        EXPECT_EQ(message.get_as<int>("behaviourId"), 21);
        for (const auto& [key, check] : c.keys) {
            check(message, key);
        }
        const Spawn read = Spawn::from_message(message);
        EXPECT_EQ(read.behaviour_id, 21);
        EXPECT_EQ(read.kind(), c.kind);
        // Comparing variant indices shows that reading chooses the same alternative that was
        // written. The stored values are checked in the next test.
        EXPECT_EQ(read.request.index(), c.request.index());
    }
}

// Beyond the kind, the values come back: a Build keeps its type and location, and a
// ScoutBaseLocation keeps both positions in their original order.
TEST(TypedMessages, ASpawnKeepsItsValues) {
    const Spawn build = Spawn::from_message(
        Spawn{4, Spawn::Build{Types::Protoss_Gateway, MyUnitGroup(), Position(64, 96)}}.to_message());
    const auto& read = std::get<Spawn::Build>(build.request);
    EXPECT_EQ(read.type, Types::Protoss_Gateway);
    EXPECT_EQ(read.location, Position(64, 96));

    const Spawn scout = Spawn::from_message(
        Spawn{5, Spawn::ScoutBaseLocation{{Position(1, 2), Position(3, 4)}, MyUnitGroup()}}.to_message());
    EXPECT_EQ(std::get<Spawn::ScoutBaseLocation>(scout.request).positions,
              (std::vector<Position>{Position(1, 2), Position(3, 4)}));
}

// The message has only an id and an unrecognised "behaviour" name. Unlike the empty messages
// above, reading it does not throw. It yields the Unknown alternative, keeps the name for kind(),
// and, with no "behaviourId" key read, leaves behaviour_id at -1.
TEST(TypedMessages, AnUnknownSpawnKindKeepsItsNameAndReadsNothingElse) {
    Message message;
    message.id = SpawnBehaviour;
    message.set_string("behaviour", "dance");
    const Spawn read = Spawn::from_message(message);
    ASSERT_TRUE(std::holds_alternative<Spawn::Unknown>(read.request));
    EXPECT_EQ(read.kind(), "dance");
    EXPECT_EQ(read.behaviour_id, -1);
}
