#pragma once
// Files that must never replace another: replays, copies of damaged files. The content goes to a
// temporary file first and is then linked under its name in one step, which fails when the name
// is taken, so two processes that choose the same free name never both keep it: one gets it,
// the other is told and chooses again. The file appears whole or not at all.
#include <functional>
#include <string>
#include <string_view>

namespace fileio {

enum class NewFileStatus {
    created,
    taken,  // every name tried was taken
    failed, // the content could not be written; reason says why
};

struct NewFileResult {
    NewFileStatus status = NewFileStatus::failed;
    std::string path;   // the name it got, when created
    std::string reason; // why not, when failed or taken
};

// Writes content under path, only when nothing is there.
NewFileResult create_new_file(const std::string& path, std::string_view content);

// Writes content under the first free name of name_for(1), name_for(2), ... name_for(attempts),
// all in the folder of name_for(1). The content is written once, whatever the number of names.
NewFileResult create_new_file(std::string_view content, const std::function<std::string(int)>& name_for,
                              int attempts);

} // namespace fileio
