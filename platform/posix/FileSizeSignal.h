#pragma once
// A write beyond the file size limit (ulimit -f) raises SIGXFSZ, which ends the process unless
// it is ignored or blocked. While a FileSizeSignalBlock lives, the signal is blocked in this
// thread, so that such a write only fails with EFBIG; a signal raised meanwhile is taken away
// before the block ends. Blocking rather than ignoring it process-wide leaves every other
// thread and the programs that this one starts as they were.

#include <csignal>

namespace dbs {

class FileSizeSignalBlock {
public:
    FileSizeSignalBlock();
    ~FileSizeSignalBlock();
    FileSizeSignalBlock(const FileSizeSignalBlock&) = delete;
    FileSizeSignalBlock& operator=(const FileSizeSignalBlock&) = delete;

private:
    sigset_t previous_{};
    bool blocked_ = false;
};

} // namespace dbs
