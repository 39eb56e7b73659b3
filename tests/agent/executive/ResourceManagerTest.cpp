/*
 * Exercises ResourceManager's mineral and gas sites together with the UnitPool that feeds it
 * workers. The fixture places the manager above a scripted layer through a MessageHub. Each
 * SpawnBehaviour, GiveUnits or WithdrawUnits it sends can then be drained with sent_down and
 * inspected. The fixture also reads the agent log from a scoped work directory. Tests cover how
 * add_resources finds fields and widens its search, how a new base or an Assimilator draws
 * harvesters from existing sites, how site_for chooses a site, pruning and handing out workers,
 * and the pool's on-screen counts.
 */
#include "executive/ResourceManager.h"

#include <gtest/gtest.h>

#include "executive/UnitPool.h"
#include "support/Layers.h"
#include "support/LogLines.h"
#include "support/TempDir.h"
#include "support/TinyGame.h"
#include "world/WorldState.h"

using namespace vorn;
using namespace testsupport;
using BWAPI::Position;
using BWAPI::Unit;
namespace UnitTypes = BWAPI::UnitTypes;

namespace {

// The executive (the sender) above the layer that receives what it sends down.
struct TwoLayers {
    MessageHub hub;
    ScriptedLayer executive;
    // The lower layer collects what is sent down until take_messages drains it.
    ScriptedLayer below{hub};

    TwoLayers() {
        hub.add_layer(&executive);
        hub.add_layer(&below);
    }

    // Drains the lower layer, so each call returns only the messages since the previous one.
    std::vector<Message> sent_down() { return below.take_messages(); }
};

struct ResourceSites : ::testing::Test {
    // Constructed before the other members, which are initialised in declaration order.
    testsupport::ScopedWorkDir dir;
    testsupport::TinyGame tiny{64, 64};
    TwoLayers layers;
    // Sends from the executive layer through the hub.
    ResourceManager resources{&layers.executive, &layers.hub};
    // The pool hands completed workers to this manager.
    UnitPool pool{&resources};
    const Position home{320, 320};

    ResourceSites() {
        // Created before the game starts so the agent log can be written and read back.
        dir.make_dirs("bwapi-data/logs");
        WorldState::instance().start_game();
    }

    // Four fields in a column 112 pixels left of the pixel.
    MyUnitGroup fields_near(Position centre) {
        MyUnitGroup fields;
        for (int i = 0; i < 4; ++i) {
            // For home (320, 320), the fields stand at (208, 272), (208, 304), (208, 336) and
            // (208, 368).
            fields.add(tiny.game.spawn(tiny.neutral(), UnitTypes::Resource_Mineral_Field,
                                       Position(centre.x() - 112, centre.y() - 48 + 32 * i)));
        }
        return fields;
    }

    std::vector<Unit*> probes(int count, Position at) {
        std::vector<Unit*> units;
        for (int i = 0; i < count; ++i) {
            // Probes stand 8 pixels apart along x.
            units.push_back(
                tiny.game.spawn(tiny.me(), UnitTypes::Protoss_Probe, Position(at.x() + 8 * i, at.y())));
        }
        return units;
    }

    // A site at home whose harvesters are the given workers, in order.
    void home_site_with(const std::vector<Unit*>& workers) {
        fields_near(home);
        resources.add_resources(home);
        for (Unit* worker : workers) {
            // Each assignment must succeed, and workers join in the given order.
            ASSERT_TRUE(resources.assign_worker(worker));
        }
        // Discards the setup messages so a test sees only what follows.
        layers.sent_down();
    }

    std::vector<std::string> harvest_log() {
        std::vector<std::string> lines;
        for (const std::string& line : agent_log_messages(dir)) {
            // rfind with position 0 is a prefix test.
            if (line.rfind("Adding a harvester", 0) == 0 || line == "Finished adding") {
                lines.push_back(line);
            }
        }
        return lines;
    }
};

// Sets the units directly instead of adding them one by one.
MyUnitGroup group_of(const std::vector<Unit*>& units) {
    MyUnitGroup group;
    group.units = units;
    return group;
}

TEST_F(ResourceSites, FirstSiteStartsEmptyAndWorkersJoinItThroughThePool) {
    const MyUnitGroup fields = fields_near(home);
    const int last_id = WorldState::instance().behaviour_counter();
    resources.add_resources(home);

    ASSERT_EQ(resources.sites.size(), 1u);
    const ResourceSite& site = resources.sites[0];
    EXPECT_EQ(site.position, home);
    EXPECT_EQ(site.minerals.units, fields.units);
    EXPECT_EQ(site.harvesters.size(), 0u);
    // The site's behaviour takes the next id from the counter.
    EXPECT_EQ(site.behaviour_id, last_id + 1);
    EXPECT_FALSE(site.is_gas);
    std::vector<Message> spawn = layers.sent_down();
    ASSERT_EQ(spawn.size(), 1u);
    EXPECT_EQ(spawn[0].id, SpawnBehaviour);
    EXPECT_EQ(spawn[0].get_string("behaviour"), "harvest");
    EXPECT_EQ(spawn[0].get_as<MyUnitGroup>("harvesters").size(), 0u);
    EXPECT_EQ(spawn[0].get_as<MyUnitGroup>("minerals").units, fields.units);
    // The spawn message names its id "behaviourId", while GiveUnits below uses "behaviour_id".
    EXPECT_EQ(spawn[0].get_as<int>("behaviourId"), site.behaviour_id);

    // Units reach the pool unfinished; once complete the workers go to the site, the rest idle.
    const std::vector<Unit*> workers = probes(2, Position(400, 400));
    Unit* zealot = tiny.game.spawn(tiny.me(), UnitTypes::Protoss_Zealot, Position(500, 500));
    pool.incomplete.add(workers[0]);
    pool.incomplete.add(zealot);
    pool.incomplete.add(workers[1]);
    // update moves the completed workers to the site in the order they were added, with one
    // GiveUnits each, and puts the zealot in idle and new_combat.
    pool.update();

    EXPECT_EQ(resources.sites[0].harvesters.units, workers);
    EXPECT_EQ(pool.incomplete.size(), 0u);
    EXPECT_EQ(pool.idle.units, std::vector<Unit*>{zealot});
    std::vector<Message> given = layers.sent_down();
    ASSERT_EQ(given.size(), 2u);
    for (size_t i = 0; i < given.size(); ++i) {
        EXPECT_EQ(given[i].id, GiveUnits);
        EXPECT_EQ(given[i].get_as<int>("behaviour_id"), site.behaviour_id);
        EXPECT_EQ(given[i].get_as<MyUnitGroup>("units").units, std::vector<Unit*>{workers[i]});
    }
    // Taking the new combat units empties new_combat.
    EXPECT_EQ(pool.take_new_combat_units().units, std::vector<Unit*>{zealot});
    EXPECT_EQ(pool.new_combat.size(), 0u);
}

TEST_F(ResourceSites, WidensTheSearchUntilAFieldIsFound) {
    // A single field 500 pixels right of home: beyond the first range of 320 but inside 640.
    tiny.game.spawn(tiny.neutral(), UnitTypes::Resource_Mineral_Field, Position(home.x() + 500, home.y()));
    resources.add_resources(home);

    EXPECT_EQ(resources.sites.at(0).minerals.size(), 1u);
    EXPECT_EQ(agent_log_messages(dir),
              (std::vector<std::string>{"addresourcestuff range is 320, found 0 patches",
                                        "Trying again, range is now 640, found 1 patches"}));
}

TEST_F(ResourceSites, ABaseWithoutMineralsEndsTheSearchAtTheMapDiagonal) {
    resources.add_resources(home);

    // 64 x 64 tiles: a diagonal of 2897 pixels, passed by the ninth widening.
    const std::vector<std::string> lines = agent_log_messages(dir);
    // The range grows by 320 per retry. At 2880 on the eighth retry it is still below 2897; the
    // ninth reaches 3200 and the search stops.
    const long retries = std::count_if(lines.begin(), lines.end(),
                                       [](const std::string& l) { return l.rfind("Trying again", 0) == 0; });
    EXPECT_EQ(retries, 9);
    EXPECT_TRUE(contains(lines, "Trying again, range is now 3200, found 0 patches"));
    ASSERT_EQ(resources.sites.size(), 1u);
    EXPECT_EQ(resources.sites[0].minerals.size(), 0u);
    EXPECT_TRUE(layers.sent_down().empty()) << "no harvest behaviour for a site without fields";

    // Its workers have nowhere to go: they stay idle and can still be taken for a job.
    const std::vector<Unit*> workers = probes(1, Position(400, 400));
    // With no site holding fields, site_for has nowhere to send a worker.
    EXPECT_EQ(resources.site_for(workers[0]->getPosition()), -1);
    pool.idle.add(workers[0]);
    pool.update();
    EXPECT_EQ(pool.idle.units, workers);
    EXPECT_EQ(pool.take_worker().units, workers);
    EXPECT_EQ(pool.idle.units, workers) << "the caller takes it out of idle";
    EXPECT_TRUE(layers.sent_down().empty());
}

TEST_F(ResourceSites, ANewBaseTakesWorkersFromSitesAboveFive) {
    const std::vector<Unit*> workers = probes(8, Position(400, 400));
    home_site_with(workers);
    const Position second(1600, 1600);
    fields_near(second);
    // Home holds 8 and five stay, so the first three move to the new site.
    resources.add_resources(second);

    ASSERT_EQ(resources.sites.size(), 2u);
    const std::vector<Unit*> moved(workers.begin(), workers.begin() + 3);
    EXPECT_EQ(resources.sites[1].harvesters.units, moved);
    EXPECT_EQ(resources.sites[0].harvesters.units, std::vector<Unit*>(workers.begin() + 3, workers.end()));
    EXPECT_EQ(harvest_log(),
              (std::vector<std::string>{"Adding a harvester from a group at index 0", "Finished adding",
                                        "Adding a harvester from a group at index 0", "Finished adding",
                                        "Adding a harvester from a group at index 0", "Finished adding"}));
    // Each worker is withdrawn from its behaviour before the new site's behaviour is spawned.
    std::vector<Message> messages = layers.sent_down();
    ASSERT_EQ(messages.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(messages[i].id, WithdrawUnits);
        // Withdrawals name the worker under the key "unit".
        EXPECT_EQ(messages[i].get_as<MyUnitGroup>("unit").units, std::vector<Unit*>{moved[i]});
    }
    EXPECT_EQ(messages[3].id, SpawnBehaviour);
    EXPECT_EQ(messages[3].get_as<MyUnitGroup>("harvesters").units, moved);
    EXPECT_EQ(messages[3].get_as<int>("behaviourId"), resources.sites[1].behaviour_id);
}

TEST_F(ResourceSites, AnAssimilatorTakesThreeAndAGasSiteNeverGivesAWorker) {
    const std::vector<Unit*> workers = probes(10, Position(400, 400));
    home_site_with(workers);
    Unit* assimilator = tiny.building(tiny.me(), UnitTypes::Protoss_Assimilator, 20, 20);
    // add_gas takes the Assimilator itself as the site's only field.
    resources.add_gas(assimilator->getPosition(), MyUnitGroup(assimilator));

    ASSERT_EQ(resources.sites.size(), 2u);
    const ResourceSite& gas = resources.sites[1];
    EXPECT_TRUE(gas.is_gas);
    EXPECT_EQ(gas.minerals.units, std::vector<Unit*>{assimilator});
    // The first three home workers move, leaving seven at home.
    EXPECT_EQ(gas.harvesters.units, std::vector<Unit*>(workers.begin(), workers.begin() + 3));
    EXPECT_EQ(resources.sites[0].harvesters.size(), 7u);
    const std::vector<Message> messages = layers.sent_down();
    // Three WithdrawUnits come first, then the gas site's harvest spawn.
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[3].get_string("behaviour"), "harvest");
    EXPECT_EQ(messages[3].get_as<MyUnitGroup>("minerals").units, std::vector<Unit*>{assimilator});

    // A worker standing at the assimilator still goes to the mineral site.
    EXPECT_EQ(resources.site_for(assimilator->getPosition()), 0);
    // take_worker hands out home workers from index 3 on, one per call, in their order.
    for (int i = 3; i < 10; ++i) {
        EXPECT_EQ(resources.take_worker().units, std::vector<Unit*>{workers[i]});
    }
    EXPECT_EQ(resources.take_worker().size(), 0u) << "the gas site's three stay";
    EXPECT_EQ(resources.sites[1].harvesters.size(), 3u);
}

TEST_F(ResourceSites, SiteForPrefersANearerSiteOnlyWhileTheChoiceIsUnsaturated) {
    const Position worker(1000, 1000);
    Unit* field = tiny.game.spawn(tiny.neutral(), UnitTypes::Resource_Mineral_Field, Position(100, 100));
    const std::vector<Unit*> three = probes(3, Position(200, 200));
    // Builds a site by hand. Its harvesters are the first `harvesters` of the three probes, and
    // the single field serves every site built with with_field.
    auto site = [&](Position at, int harvesters, bool with_field, bool gas) {
        ResourceSite s;
        s.position = at;
        if (with_field) {
            s.minerals.add(field);
        }
        s.harvesters = group_of(std::vector<Unit*>(three.begin(), three.begin() + harvesters));
        s.is_gas = gas;
        return s;
    };
    const Position far(1300, 1000);  // 300 away
    const Position near(1000, 1100); // 100 away
    struct Case {
        const char* what;
        std::vector<ResourceSite> sites;
        int expected;
    } cases[] = {
        {"the first below 3 per field: the nearer wins",
         {site(far, 2, true, false), site(near, 0, true, false)},
         1},
        {"the first saturated: it stays the choice",
         {site(far, 3, true, false), site(near, 0, true, false)},
         0},
        {"a nearer gas site is never chosen", {site(far, 0, true, false), site(near, 0, true, true)}, 0},
        {"a site without fields is skipped", {site(far, 0, false, false), site(near, 3, true, false)}, 1},
        {"no mineral site", {site(near, 0, true, true)}, -1},
    };
    // site_for measures from the worker at (1000, 1000). With 2 harvesters on one field the first
    // site is below 3 per field, so the nearer one wins; at 3 the first stays the choice.
    for (const Case& c : cases) {
        resources.sites = c.sites;
        EXPECT_EQ(resources.site_for(worker), c.expected) << c.what;
    }
}

TEST_F(ResourceSites, DeadWorkersArePrunedAndNeverHandedOut) {
    const std::vector<Unit*> workers = probes(3, Position(400, 400));
    home_site_with(workers);

    tiny.game.kill(workers[2]);
    // prune_dead removes the killed worker and keeps the order of the rest.
    resources.prune_dead();
    EXPECT_EQ(resources.sites[0].harvesters.units, std::vector<Unit*>(workers.begin(), workers.begin() + 2));
    tiny.game.kill(workers[0]);
    // workers[0] died after the prune; take_worker skips it, hands out workers[1] and leaves the
    // site empty.
    EXPECT_EQ(resources.take_worker().units, std::vector<Unit*>{workers[1]});
    EXPECT_EQ(resources.sites[0].harvesters.size(), 0u);
}

TEST_F(ResourceSites, ThePoolDrawsItsIdleAndLentUnits) {
    const std::vector<Unit*> workers = probes(3, Position(400, 400));
    pool.idle = group_of({workers[0], workers[1]});
    // A worker may sit in several groups; only group sizes are drawn.
    pool.assigned[9] = group_of({workers[2], workers[1]});
    pool.assigned[5] = group_of({workers[0]});
    // draw writes idle first as "X", then each assigned group by key, 5 before 9, at x 15 with one
    // line every 8 pixels from y 220.
    pool.draw();

    std::vector<std::string> texts;
    for (const sim::DrawCall& call : tiny.game.draw_calls()) {
        texts.push_back(std::to_string(call.x1) + "," + std::to_string(call.y1) + " " + call.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"15,220 X: 2", "15,228 5: 1", "15,236 9: 2"}));
}

} // namespace
