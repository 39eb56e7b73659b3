#pragma once
// The tables gamehost and show_results write for pandas, R or a spreadsheet: RFC 4180 CSV.
#include <string>
#include <vector>

namespace common {

// The field as it stands, or quoted (with its quotes doubled) when it holds a comma, a quote or
// a line break.
std::string csv_field(const std::string& text);

// The fields as one line, comma separated, ending with "\n".
std::string csv_row(const std::vector<std::string>& fields);

} // namespace common
