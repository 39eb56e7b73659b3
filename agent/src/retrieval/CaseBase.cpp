/*
 * Builds the agent's case base from an archive in one scan. scan_case_base drives a Builder, which
 * is a visitor: begin_cases and stored_case run for the cases, then begin_composites, composite
 * and child run for the composites. Each state goes into a StateProfiles, and each record is
 * packed into a reused scratch buffer before keep copies it into the records_ arena. Later,
 * scoring reads the profiles. CaseStates or CompositeStates unpack a record only when
 * StateProfiles must fall back to the full state. stored_case and child unpack a record only for
 * the case that is chosen.
 */
#include "retrieval/CaseBase.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>
#include <stdexcept>

#include "casebase/CaseBaseFile.h"
#include "casebase/CaseBaseScanner.h"
#include "casebase/PackedCase.h"

namespace vorn {

// Keeps each case as the scanner hands it over: its profile, and its packed record.
class CaseBase::Builder : public CaseBaseVisitor {
public:
    explicit Builder(CaseBase& cases) : cases_(cases) {}

    void begin_cases(std::size_t count, std::size_t bytes_left) override {
        // Caps the reservation by what the remaining text could hold, so an inflated count
        // reserves little. For example, if a stored state costs 100 bytes and 4000 bytes remain,
        // at most 40 entries are reserved, however large count is.
        const std::size_t room = std::min(count, bytes_left / bytes_per_stored_state);
        cases_.case_profiles_.reserve(room);
        cases_.case_records_.reserve(room);
    }

    void stored_case(const ScannedCase& stored) override {
        cases_.case_profiles_.add(stored.state);
        cases_.case_records_.push_back(
            kept(packed_case_bound(stored), [&](unsigned char* out) { return pack_case(stored, out); }));
    }

    void begin_composites(std::size_t count, std::size_t bytes_left) override {
        const std::size_t room = std::min(count, bytes_left / bytes_per_stored_state);
        cases_.composite_profiles_.reserve(room);
        cases_.composite_states_.reserve(room);
        // One more than the composites, because first_child_ already holds its leading 0.
        cases_.first_child_.reserve(room + 1);
    }

    void composite(const ScannedCase& own, std::size_t children) override {
        cases_.composite_profiles_.add(own.state);
        cases_.composite_states_.push_back(kept(
            packed_state_bound(own.state), [&](unsigned char* out) { return pack_state(own.state, out); }));
        // Keeps first_child_ a running total of child counts: composites with 2 and then 3
        // children turn {0} into {0, 2} and then {0, 2, 5}. Indexing is right only if the child
        // records arrive in composite order, as many as each composite declared.
        cases_.first_child_.push_back(cases_.first_child_.back() + children);
    }

    void child(const ScannedCase& child) override {
        cases_.child_records_.push_back(
            kept(packed_case_bound(child), [&](unsigned char* out) { return pack_case(child, out); }));
    }

private:
    // What reserving room for one stored state costs: it may cost no more than the text left.
    static constexpr std::size_t bytes_per_stored_state =
        StateProfiles::profile_bytes() + sizeof(const void*);

    // A record packed into room for `bound` bytes, then kept in the case base.
    template <class Pack>
    const unsigned char* kept(std::size_t bound, Pack pack) {
        // The scratch buffer only grows, and it is reused for every record. pack writes from its
        // start and returns the end of what it wrote.
        if (packed_.size() < bound) {
            packed_.resize(bound);
        }
        unsigned char* const first = packed_.data();
        // The scratch buffer is overwritten by the next record, so the stored pointer must be the
        // arena copy that keep returns.
        return cases_.keep(first, pack(first));
    }

    CaseBase& cases_;
    std::vector<unsigned char> packed_;
};

// The stored states, unpacked for the rare state that its profile cannot score.
class CaseBase::CaseStates : public StateProfiles::StoredStates {
public:
    explicit CaseStates(const CaseBase& cases) : cases_(cases) {}
    Gamestate state(std::size_t profile) const override {
        return Unpacker(cases_.case_records_[profile]).case_state();
    }

private:
    const CaseBase& cases_;
};

class CaseBase::CompositeStates : public StateProfiles::StoredStates {
public:
    explicit CompositeStates(const CaseBase& cases) : cases_(cases) {}
    Gamestate state(std::size_t profile) const override {
        return Unpacker(cases_.composite_states_[profile]).state();
    }

private:
    const CaseBase& cases_;
};

CaseBase::CaseBase() = default;

CaseBase::CaseBase(const std::string& file) : CaseBase() {
    load(file);
}

void CaseBase::load(const std::string& file) {
    load_case_base(file, *this, &CaseBase::read);
}

CaseBase CaseBase::from_text(std::string text) {
    ArchiveTokens tokens(std::move(text));
    return read(tokens);
}

CaseBase CaseBase::from_file(const std::string& file) {
    ArchiveTokens tokens = case_base_tokens(file);
    return read(tokens);
}

CaseBase CaseBase::read(ArchiveTokens& tokens) {
    CaseBase cases;
    Builder builder(cases);
    scan_case_base(tokens, builder);
    return cases;
}

const unsigned char* CaseBase::keep(const unsigned char* first, const unsigned char* last) {
    const auto size = static_cast<std::size_t>(last - first);
    // Alignment 1 is enough because the packed records are read as bytes. The pointers in the
    // record vectors point into records_, which this case base owns.
    auto* kept = static_cast<unsigned char*>(records_.allocate(size, 1));
    std::memcpy(kept, first, size);
    return kept;
}

bool CaseBase::holds_no_case() const {
    // first_child_.back() is the total number of children, so a base holding only childless
    // composites also counts as empty.
    return case_count() == 0 && first_child_.back() == 0;
}

float CaseBase::case_similarity(std::size_t index, const Query& query, float threshold) const {
    // Builds a fresh CaseStates for each call; it is read only when the profile cannot score the
    // state exactly.
    return case_profiles_.score(index, query, threshold, CaseStates(*this));
}

float CaseBase::composite_similarity(std::size_t index, const Query& query, float threshold) const {
    return composite_profiles_.score(index, query, threshold, CompositeStates(*this));
}

Case CaseBase::stored_case(std::size_t index) const {
    return Unpacker(case_records_[index]).stored_case();
}

Case CaseBase::child(std::size_t composite, std::size_t child) const {
    // The composite's offset in first_child_ plus the child's position gives the child's place in
    // the flat child_records_.
    return Unpacker(child_records_[first_child_[composite] + child]).stored_case();
}

} // namespace vorn
