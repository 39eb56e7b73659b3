#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "casebase/Database.h"
#include "retrieval/CaseBase.h"
#include "retrieval/CaseIndex.h"

namespace vorn {

// At most five (score, index) candidates, in the order in which they entered; not sorted.
using BestList = std::vector<std::pair<float, int>>;
constexpr std::size_t best_list_capacity = 5;

// Offers a candidate to a best list. While the list has room the candidate is appended;
// afterwards it is carried through the list and exchanged with every entry that scores
// strictly lower than the candidate's score, and the pair carried out of the end is dropped.
void keep_best(BestList& list, float score, int index);

// With candidates of both kinds: draws a case entry, then a composite entry; the case wins
// only when it scores strictly higher, otherwise one of the composite's children is drawn.
// score receives the winner's score. Every draw is the C runtime's rand modulo the choices.
Case pick_case_or_composite(const Database& database, const BestList& cases, const BestList& composites,
                            float& score);

// Scores every case and every composite that has children against the current state, keeps
// the best candidates of each kind and draws one (a chosen composite hands out one of its
// children). Logs "Time to copy = %d" and "Time to select = %d" in milliseconds. score
// receives the similarity of the chosen candidate. Throws std::runtime_error "No matches
// found!" when there is no candidate.
Case select_case(const CaseBase& cases, const Gamestate& current, float& score);
// The same on a Database, through its index; every choice and score is the same as on the
// CaseBase of the same archive.
Case select_case(const CaseIndex& index, const Gamestate& current, float& score);
// The same on a database without a prepared index; the index is built for this call only.
Case select_case(const Database& database, const Gamestate& current, float& score);

} // namespace vorn
