#pragma once
// Reads what the launch recorder (dbs_launch_recorder) wrote about its start.

#include <optional>
#include <string>
#include <vector>

namespace dbs::test {

struct LaunchRecord {
    std::string workingDirectory;
    bool sessionLeader = false;
    bool stdinNull = false;
    bool stdoutNull = false;
    std::string mark;
    std::vector<std::string> arguments;
};

// Path of the recorder program.
std::string LaunchRecorderPath();
// Waits up to timeoutMs for the record file and parses it; nullopt when none appeared.
std::optional<LaunchRecord> WaitForLaunchRecord(const std::string& recordPath,
                                                int timeoutMs = 5000);

} // namespace dbs::test
