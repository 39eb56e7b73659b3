/*
 * Tests PlanItem equality and defaults. A table of cases, built from small helpers, pairs two
 * items with the expected result, and each pair is compared both ways so the operator must agree
 * with itself when swapped. The cases expect equality to look only at the kind and at the record
 * belonging to that kind, never at id, wait_until or waits_for. They also expect kinds outside
 * 0..6 to compare unequal, even against the very same item.
 */
#include "casebase/PlanItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vorn::PlanItem;

namespace {

// Every helper starts from a default item, so any field a case does not set keeps its default,
// such as the value 3 in each of the attack, defend, expand and scout records.
PlanItem item(PlanItem::Kind kind) {
    PlanItem result;
    result.kind = kind;
    return result;
}

PlanItem build(int type) {
    PlanItem result = item(PlanItem::BUILD);
    result.build.type = type;
    return result;
}

PlanItem train(int type, int count) {
    PlanItem result = item(PlanItem::TRAIN);
    result.train.type = type;
    result.train.count = count;
    return result;
}

struct EqualityCase {
    std::string name;
    PlanItem left;
    PlanItem right;
    bool equal;
};

std::vector<EqualityCase> equality_cases() {
    std::vector<EqualityCase> cases;
    {
        PlanItem other = build(160);
        other.id = 7;
        other.wait_until = 900;
        other.waits_for = 3;
        cases.push_back({"ids and waits are not compared", build(160), other, true});
    }
    cases.push_back({"different building", build(160), build(156), false});
    cases.push_back({"same train type and count", train(65, 2), train(65, 2), true});
    cases.push_back({"train count differs", train(65, 2), train(65, 3), false});
    cases.push_back({"train type differs", train(65, 1), train(66, 1), false});
    {
        PlanItem left = item(PlanItem::UPGRADE);
        PlanItem right = item(PlanItem::UPGRADE);
        left.upgrade.type = 13;
        right.upgrade.type = 13;
        right.build.type = 99; // records of other kinds are ignored
        cases.push_back({"upgrade ignores other records", left, right, true});
        right.upgrade.type = 14;
        cases.push_back({"upgrade type differs", left, right, false});
    }
    // Each of these four kinds is first compared in its default state, then with its own record's
    // value set to 0, which differs from the default 3 and so must make the pair unequal.
    for (PlanItem::Kind kind : {PlanItem::ATTACK, PlanItem::DEFEND, PlanItem::EXPAND, PlanItem::SCOUT}) {
        PlanItem left = item(kind);
        PlanItem right = item(kind);
        cases.push_back({"default values of kind " + std::to_string(kind), left, right, true});
        switch (kind) {
        case PlanItem::ATTACK:
            right.attack.value = 0;
            break;
        case PlanItem::DEFEND:
            right.defend.value = 0;
            break;
        case PlanItem::EXPAND:
            right.expand.value = 0;
            break;
        default:
            right.scout.value = 0;
            break;
        }
        cases.push_back({"value differs for kind " + std::to_string(kind), left, right, false});
    }
    // Both items hold default records, so only the kind differs here.
    cases.push_back(
        {"different kinds with equal records", item(PlanItem::ATTACK), item(PlanItem::SCOUT), false});
    {
        // The same item stands on both sides, so these two cases expect the comparison to fail on
        // the kind alone.
        PlanItem odd = item(static_cast<PlanItem::Kind>(7));
        cases.push_back({"kind outside 0..6 is unequal even to itself", odd, odd, false});
        PlanItem negative = item(static_cast<PlanItem::Kind>(-1));
        cases.push_back({"negative kind is unequal even to itself", negative, negative, false});
    }
    return cases;
}

} // namespace

TEST(PlanItemEquality, Table) {
    for (const EqualityCase& c : equality_cases()) {
        EXPECT_EQ(c.left == c.right, c.equal) << c.name;
        // The swapped comparison catches an operator that reads only the left item's kind or
        // record.
        EXPECT_EQ(c.right == c.left, c.equal) << c.name << " (swapped)";
    }
}

TEST(PlanItemDefaults, WaitsForNothingAndCarriesValueThree) {
    PlanItem fresh;
    EXPECT_EQ(fresh.id, -1);
    EXPECT_EQ(fresh.wait_until, 0);
    EXPECT_EQ(fresh.waits_for, -1);
    EXPECT_EQ(fresh.attack.value, 3);
    EXPECT_EQ(fresh.defend.value, 3);
    EXPECT_EQ(fresh.expand.value, 3);
    EXPECT_EQ(fresh.scout.value, 3);
}
