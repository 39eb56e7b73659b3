/*
 * Runs one computer player. play_frame lets it think only on frames where frame + player id + the
 * plan's offset is a multiple of think_interval, acting as that player for the turn. think takes a
 * snapshot and passes it through builder, economy and, for the attacking style, expansion,
 * production and army, always in that order. The snapshot is the turn's shared budget: each step
 * spends or sets aside money, so earlier steps take priority. Passive players stop after supply
 * and their opening.
 */
#include <opponent/ComputerPlayer.h>

#include <map>
#include <utility>
#include <vector>

#include "Army.h"
#include "Builder.h"
#include "Economy.h"
#include "EnemyBuildings.h"
#include "Expansion.h"
#include "Plan.h"
#include "Random.h"
#include "Snapshot.h"

namespace opponent {

namespace {

using BWAPI::UnitType;
namespace Types = BWAPI::UnitTypes;

// After a failed search for a site the same type is not looked for again for this long.
constexpr int site_retry_frames = 96;
// An attacking player adds Gateways up to this many while it has this much to spare.
constexpr int max_gateways = 6;
constexpr int surplus_minerals = 400;

// Restores the game's acting player however the turn ends.
class ActingAs {
public:
    // Saves the acting player in place on entry. The destructor puts it back on every exit path,
    // early return or exception included.
    ActingAs(sim::SimGame& game, BWAPI::Player* player) : game_(game), previous_(game.acting_player()) {
        game_.set_acting_player(player);
    }
    ~ActingAs() { game_.set_acting_player(previous_); }

private:
    sim::SimGame& game_;
    BWAPI::Player* previous_;
};

} // namespace

// Only the exact, case-sensitive texts "passive" and "attack" are accepted. Anything else yields
// nullopt.
std::optional<Style> parse_style(const std::string& text) {
    if (text == "passive") {
        return Style::Passive;
    }
    if (text == "attack") {
        return Style::Attacking;
    }
    return std::nullopt;
}

std::string style_name(Style style) {
    // Every non-Passive style maps to "attack", the text parse_style reads back as Attacking.
    return style == Style::Passive ? "passive" : "attack";
}

struct ComputerPlayer::State {
    // Members are built in declaration order, which matters here: random before plan, and plan
    // before economy, expansion and army, which read its fields. random is seeded from both the
    // game's seed and the player id.
    State(sim::SimGame& game, BWAPI::Player* player, Style style)
        : game(game), player(player), style(style), random(game.options().seed, player->getID()),
          plan(detail::draw_plan(style, random)), builder(game, *player),
          economy(game, *player, plan.min_workers, plan.max_workers),
          expansion(game, *player, plan.low_minerals, random), army(game, *player, plan, random) {}

    void think();
    void keep_supply(detail::Snapshot& snapshot);
    void follow_build_order(detail::Snapshot& snapshot);
    void add_production(detail::Snapshot& snapshot);
    bool requirements_met(UnitType type, const detail::Snapshot& snapshot) const;
    void try_build(UnitType type, detail::Snapshot& snapshot);

    sim::SimGame& game;
    BWAPI::Player* player;
    Style style;
    detail::Random random;
    detail::Plan plan;
    detail::Builder builder;
    detail::Economy economy;
    detail::Expansion expansion;
    detail::Army army;
    // A type never searched for reads as 0 through operator[], so it may be searched at once.
    std::map<UnitType, int> next_site_search; // type -> first frame it may be searched again
};

void ComputerPlayer::State::think() {
    detail::Snapshot snapshot = detail::take_snapshot(*player);
    // Updated first, so open orders hold back their price before anything else this turn buys.
    builder.update(snapshot);
    economy.update(snapshot, builder);
    economy.train_workers(snapshot);
    if (style == Style::Passive) {
        keep_supply(snapshot);
        follow_build_order(snapshot);
        return;
    }
    // Collected once and shared by expansion and army for the turn.
    std::vector<detail::EnemyBuilding> enemy = detail::enemy_buildings(game, *player);
    expansion.update(snapshot, builder, enemy, economy.gas_workers());
    keep_supply(snapshot);
    follow_build_order(snapshot);
    add_production(snapshot);
    army.train(snapshot);
    army.command(snapshot, enemy);
}

bool ComputerPlayer::State::requirements_met(UnitType type, const detail::Snapshot& snapshot) const {
    for (const auto& required : type.requiredUnits()) {
        // Worker requirements are ignored. Every other required type needs at least one completed
        // unit.
        if (!required.first.isWorker() && snapshot.completed_of(required.first) == 0) {
            return false;
        }
    }
    return !type.requiresPsi() || snapshot.completed_of(Types::Protoss_Pylon) > 0;
}

void ComputerPlayer::State::try_build(UnitType type, detail::Snapshot& snapshot) {
    int now = game.getFrameCount();
    // A failed start delays the next search for this type by 96 frames. A successful one leaves
    // the time unchanged.
    if (now < next_site_search[type]) {
        return;
    }
    if (!builder.start(type, snapshot, economy.gas_workers())) {
        next_site_search[type] = now + site_retry_frames;
    }
}

void ComputerPlayer::State::keep_supply(detail::Snapshot& snapshot) {
    UnitType pylon = Types::Protoss_Pylon;
    // coming counts Pylons under construction plus ordered ones, in supply units.
    int coming = (snapshot.count_of(pylon) - snapshot.completed_of(pylon) + builder.pending(pylon)) *
                 pylon.supplyProvided();
    // 400 is the supply cap in BWAPI's doubled units, so no Pylon is built once the total with
    // coming Pylons reaches it.
    if (player->supplyTotal() + coming >= 400) {
        return;
    }
    int producers =
        snapshot.completed_of(Types::Protoss_Gateway) + snapshot.completed_of(Types::Protoss_Nexus);
    // Each completed Gateway or Nexus widens the margin by 4. A drawn margin of 4 with one Nexus
    // and one Gateway gives 12.
    int margin = plan.supply_margin + 4 * producers;
    if (snapshot.supply_free + coming >= margin) {
        return;
    }
    if (snapshot.minerals >= pylon.mineralPrice()) {
        try_build(pylon, snapshot);
    } else { // save for it before anything else is bought
        // Lowering the snapshot's minerals holds them aside, so later steps this turn cannot spend
        // them.
        snapshot.minerals -= pylon.mineralPrice();
    }
}

void ComputerPlayer::State::follow_build_order(detail::Snapshot& snapshot) {
    for (const detail::Step& step : plan.opening) {
        // A step is met when existing plus ordered buildings reach its wanted total.
        if (snapshot.count_of(step.type) + builder.pending(step.type) >= step.wanted) {
            continue;
        }
        if (!requirements_met(step.type, snapshot)) {
            // Steps run strictly in order. An unmet requirement blocks every later step, and at
            // most one step acts per turn.
            return;
        }
        if (snapshot.minerals >= step.type.mineralPrice() && snapshot.gas >= step.type.gasPrice()) {
            try_build(step.type, snapshot);
        } else { // save for it before anything else is bought
            snapshot.minerals -= step.type.mineralPrice();
            snapshot.gas -= step.type.gasPrice();
        }
        return;
    }
}

// Minerals piling up mean the Gateways cannot spend them: build another.
void ComputerPlayer::State::add_production(detail::Snapshot& snapshot) {
    UnitType gateway = Types::Protoss_Gateway;
    // Uses the minerals left after earlier steps' reservations. Only one Gateway may be pending at
    // a time, up to six in all.
    if (snapshot.minerals >= surplus_minerals &&
        snapshot.count_of(gateway) + builder.pending(gateway) < max_gateways &&
        builder.pending(gateway) == 0 && requirements_met(gateway, snapshot)) {
        try_build(gateway, snapshot);
    }
}

ComputerPlayer::ComputerPlayer(sim::SimGame& game, BWAPI::Player* player, Style style)
    : state_(std::make_unique<State>(game, player, style)) {}

ComputerPlayer::~ComputerPlayer() = default;

void ComputerPlayer::play_frame() {
    State& s = *state_;
    // The plan's offset and the player id spread thinking over different frames, so players need
    // not think on the same frame.
    int turn = s.game.getFrameCount() + s.player->getID() + s.plan.think_offset;
    // Nothing happens once the game is over.
    if (s.game.is_over() || turn % detail::think_interval != 0) {
        return;
    }
    ActingAs acting(s.game, s.player);
    s.think();
}

BWAPI::Player* ComputerPlayer::player() const {
    return state_->player;
}

Style ComputerPlayer::style() const {
    return state_->style;
}

} // namespace opponent
