#include "casebase/CaseBaseFile.h"

namespace vorn {

std::optional<ArchiveTokens> open_case_base_file(const std::string& path) {
    return open_archive_file(path, max_case_base_bytes);
}

} // namespace vorn
