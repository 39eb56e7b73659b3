#pragma once
// The temporary file that a streamed replacement or new file is written to before it takes its
// name: made exclusively beside the final path, appended to, synced and closed; removed when it
// is given up. What the writers do with it once it is whole (rename over, link under a free
// name) is theirs.
#include <string>
#include <string_view>

namespace fileio {

class PendingFile {
public:
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // False once anything failed; failure() then says why and later writes do nothing.
    bool write(std::string_view bytes);
    const std::string& failure() const { return failure_; }

protected:
    explicit PendingFile(const std::string& path);
    ~PendingFile();

    // Whether the temporary file is still open for writing.
    bool open() const { return fd_ >= 0; }
    // Syncs and closes the temporary file. False when that failed: failure() says why and the
    // temporary file is gone.
    bool sync_and_close();
    // Closes and removes the temporary file, if it is still open.
    void abandon();

    std::string path_;
    std::string temporary_;
    std::string failure_;

private:
    int fd_ = -1;
};

} // namespace fileio
