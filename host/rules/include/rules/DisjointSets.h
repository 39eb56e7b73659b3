#pragma once
// Elements 0..n-1 joined into sets, as resources join into bases, contacts into passages and
// flooded areas into regions.
#include <vector>

namespace rules {

class DisjointSets {
public:
    explicit DisjointSets(int count);

    // A new element in a set of its own; returns it.
    int add();
    int size() const { return static_cast<int>(parent_.size()); }
    // The representative of the element's set.
    int find(int element);
    // Joins the two elements' sets; the smaller representative represents the union.
    void unite(int a, int b);
    // Joins the set that `root` represents into the one `into_root` represents, which keeps
    // representing it.
    void attach(int root, int into_root) { parent_[root] = into_root; }
    // The sets in the order of their first elements, each in ascending order.
    std::vector<std::vector<int>> sets();

private:
    std::vector<int> parent_;
};

} // namespace rules
