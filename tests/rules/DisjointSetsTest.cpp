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

TEST(DisjointSets, NoElementsMakeNoSets) {
    rules::DisjointSets sets(0);
    EXPECT_TRUE(sets.sets().empty());
}

} // namespace
