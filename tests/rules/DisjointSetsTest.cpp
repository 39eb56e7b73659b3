#include <gtest/gtest.h>

#include <rules/DisjointSets.h>

namespace {

TEST(DisjointSets, SetsComeInTheOrderOfTheirFirstElements) {
    rules::DisjointSets sets(6);
    sets.unite(5, 1);
    sets.unite(4, 2);
    sets.unite(2, 5);

    EXPECT_EQ(sets.find(4), sets.find(1));
    EXPECT_NE(sets.find(0), sets.find(1));
    const std::vector<std::vector<int>> expected{{0}, {1, 2, 4, 5}, {3}};
    EXPECT_EQ(sets.sets(), expected);
}

// The watershed grows its areas one by one and lets the area with the higher peak absorb the
// other, whichever is smaller.
TEST(DisjointSets, ElementsAddedLaterAndAttachedSetsKeepTheChosenRepresentative) {
    rules::DisjointSets sets(0);
    const int first = sets.add(), second = sets.add(), third = sets.add();
    sets.attach(first, third);
    sets.attach(second, third);

    EXPECT_EQ(sets.size(), 3);
    EXPECT_EQ(sets.find(first), third);
    EXPECT_EQ(sets.find(second), third);
    const std::vector<std::vector<int>> expected{{0, 1, 2}};
    EXPECT_EQ(sets.sets(), expected);
}

TEST(DisjointSets, NoElementsMakeNoSets) {
    rules::DisjointSets sets(0);
    EXPECT_TRUE(sets.sets().empty());
}

} // namespace
