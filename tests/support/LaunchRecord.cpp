/*
 * Polls for the file that the launch recorder leaves and reads it line by line into a
 * LaunchRecord.
 */
#include "tests/support/LaunchRecord.h"

#include "tests/support/Files.h"

#include <chrono>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace dbs::test {

std::string LaunchRecorderPath() {
    return DBS_LAUNCH_RECORDER;
}

std::optional<LaunchRecord> WaitForLaunchRecord(const std::string& recordPath, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    struct stat st {};
    // Existence is enough to start reading, since the recorder renames the finished file into
    // place.
    while (::stat(recordPath.c_str(), &st) != 0) {
        if (std::chrono::steady_clock::now() > deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::istringstream in(ReadBytes(recordPath));
    LaunchRecord record;
    std::string line;
    // The reads follow the recorder's line order: five fixed lines, then the arguments, which stay
    // empty when the program got none.
    std::getline(in, record.workingDirectory);
    std::getline(in, line);
    record.sessionLeader = line == "session-leader";
    std::getline(in, line);
    record.stdinNull = line == "stdin-null";
    std::getline(in, line);
    record.stdoutNull = line == "stdout-null";
    std::getline(in, record.mark);
    while (std::getline(in, line))
        record.arguments.push_back(line);
    return record;
}

} // namespace dbs::test
