#pragma once
// Files that must never replace another: replays, copies of damaged files. The content goes to a
// temporary file first and is then linked under its name in one step, which fails when the name
// is taken, so two processes that choose the same free name never both keep it: one gets it,
// the other is told and chooses again. The file appears whole or not at all.
#include <functional>
#include <string>
#include <string_view>

#include "fileio/PendingFile.h"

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

// A new file written in pieces, for content too large to build in memory first: the temporary
// file is made beside path at construction, each write() appends, and commit() syncs it and
// gives it a free name as create_new_file does. Destroyed without a commit, it removes the
// temporary file.
class NewFileWriter : public PendingFile {
public:
    explicit NewFileWriter(const std::string& path) : PendingFile(path) {}

    // Syncs the file and places it under path, or when that is taken under the first free name
    // of name_for(2), ... name_for(attempts), all in path's folder. Once only.
    NewFileResult commit(const std::function<std::string(int)>& name_for, int attempts);
    // Under path, only when nothing is there.
    NewFileResult commit();
};

} // namespace fileio
