#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "casebase/Case.h"
#include "casebase/Gamestate.h"
#include "pluginlib/ArchiveTokens.h"
#include "retrieval/StateProfiles.h"
#include "util/BlockArena.h"

namespace vorn {

// The case base as the agent keeps it for a game, made in one pass over the archive: what
// selection scores (a fixed-size profile of every case's and every composite's state, their
// per-type counts in shared blocks) and, packed, what the chosen case hands on (its name, state
// and plan; a composite's children). A case is unpacked into a Case only when it is chosen.
// Nothing of it is allocated per case, and nothing the agent does not read is kept (the spare
// fields, the map's name, a composite's own plan).
class CaseBase {
public:
    using Query = StateProfiles::Query;

    // Holds no case.
    CaseBase();
    // Reads the file; see load.
    explicit CaseBase(const std::string& file);

    // Reads a case base file as Database::load does: one that cannot be opened is reported on
    // standard error as "Could not read from: <file>" and leaves this case base as it was; one
    // that does not hold a readable case base, or is larger than 512 MB, is reported the same
    // way, logged with what is wrong at which byte, and leaves this case base empty. Nothing is
    // thrown.
    void load(const std::string& file);
    // The case base of an archive's text; throws ArchiveError when it is not a readable case
    // base (exactly when Database::from_text throws).
    static CaseBase from_text(std::string text);
    // The case base of a file; throws std::runtime_error "cannot be opened" when it cannot be
    // opened, and what from_text throws.
    static CaseBase from_file(const std::string& file);

    std::size_t case_count() const { return case_records_.size(); }
    std::size_t composite_count() const { return composite_states_.size(); }
    std::size_t child_count(std::size_t composite) const {
        return first_child_[composite + 1] - first_child_[composite];
    }
    // Whether selection would find nothing to choose: no case, and no composite with a child.
    bool holds_no_case() const;

    // Bit-identical to `similarity` of the stored state and the query's state.
    float case_similarity(std::size_t index, const Query& query, float threshold) const;
    float composite_similarity(std::size_t index, const Query& query, float threshold) const;

    // A case or a composite's child as the archive holds it, but for the fields the agent
    // does not read, which keep their defaults.
    Case stored_case(std::size_t index) const;
    Case child(std::size_t composite, std::size_t child) const;

private:
    class Builder;
    class CaseStates;
    class CompositeStates;

    static CaseBase read(ArchiveTokens& tokens);
    // A lasting copy of a packed record.
    const unsigned char* keep(const unsigned char* first, const unsigned char* last);

    StateProfiles case_profiles_;
    StateProfiles composite_profiles_;
    std::vector<const unsigned char*> case_records_;     // a case's name, state and plan
    std::vector<const unsigned char*> composite_states_; // a composite's own state
    std::vector<const unsigned char*> child_records_;    // the children of all composites in turn
    // Where each composite's children begin in child_records_, and where the last one's end.
    std::vector<std::size_t> first_child_{0};
    // The blocks that hold the packed records.
    BlockArena records_;
};

} // namespace vorn
