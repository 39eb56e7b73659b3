#pragma once
// Elements 0..n-1 joined into sets, as resources join into bases and contacts into passages.
#include <vector>

namespace rules {

class DisjointSets {
public:
    explicit DisjointSets(int count);

    // The representative of the element's set.
    int find(int element);
    void unite(int a, int b);
    // The sets in the order of their first elements, each in ascending order.
    std::vector<std::vector<int>> sets();

private:
    std::vector<int> parent_;
};

} // namespace rules
