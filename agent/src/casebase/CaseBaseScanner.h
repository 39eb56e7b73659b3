#pragma once
#include <cstddef>

#include "casebase/ScannedCase.h"
#include "pluginlib/ArchiveTokens.h"

namespace vorn {

// Receives the cases of a case base as one pass over its archive reads them. A case handed
// over is valid until the call returns; its room is used again for the next one.
class CaseBaseVisitor {
public:
    virtual ~CaseBaseVisitor() = default;

    // The number of cases that follow and the bytes of text left after the count: room
    // reserved for the cases should cost no more than those bytes, whatever a damaged count says.
    virtual void begin_cases(std::size_t count, std::size_t bytes_left) = 0;
    virtual void stored_case(const ScannedCase& stored) = 0;
    virtual void begin_composites(std::size_t count, std::size_t bytes_left) = 0;
    // A composite's own case, then its children one by one.
    virtual void composite(const ScannedCase& own, std::size_t children) = 0;
    virtual void child(const ScannedCase& child) = 0;
};

// Reads a case base archive (the layout of casebase/Serialization.h) from the tokens in one
// pass, handing every case to the visitor as soon as it is read. Accepts and refuses exactly
// the texts that Database::from_text does: throws ArchiveError, saying what was expected at
// which byte and in which object, for anything else. Nothing is allocated for a count before
// the items it counts are read.
void scan_case_base(ArchiveTokens& tokens, CaseBaseVisitor& visitor);

} // namespace vorn
