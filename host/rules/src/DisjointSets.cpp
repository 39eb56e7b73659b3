/*
 * Keeps a union-find forest over elements numbered from 0, where each root is the smallest member
 * of its set.
 */
#include <rules/DisjointSets.h>

#include <algorithm>
#include <numeric>

namespace rules {

DisjointSets::DisjointSets(int count) : parent_(static_cast<std::size_t>(count)) {
    std::iota(parent_.begin(), parent_.end(), 0);
}

int DisjointSets::add() {
    parent_.push_back(size());
    return size() - 1;
}

int DisjointSets::find(int element) {
    while (parent_[element] != element) {
        // Path halving: each visited node is re-pointed to its grandparent, which shortens later
        // finds.
        parent_[element] = parent_[parent_[element]];
        element = parent_[element];
    }
    return element;
}

void DisjointSets::unite(int a, int b) {
    const int root_a = find(a), root_b = find(b);
    // Linking the larger root under the smaller keeps every set's root at its minimum element.
    parent_[std::max(root_a, root_b)] = std::min(root_a, root_b);
}

std::vector<std::vector<int>> DisjointSets::sets() {
    const int count = static_cast<int>(parent_.size());
    std::vector<std::vector<int>> sets;
    std::vector<int> set_of_root(parent_.size(), -1);
    // The elements are scanned in ascending order, so each set's root, its minimum, is met first.
    // The sets come out ordered by smallest member, each listing its elements in ascending order.
    for (int element = 0; element < count; ++element) {
        const int root = find(element);
        if (set_of_root[root] < 0) {
            set_of_root[root] = static_cast<int>(sets.size());
            sets.emplace_back();
        }
        sets[set_of_root[root]].push_back(element);
    }
    return sets;
}

} // namespace rules
