#include "settings/ConnectionTimeouts.h"

#include "settings/Config.h"

namespace dbs {

namespace {

// A bound of 0 would make the client library wait without end again.
unsigned int SecondsOr(const std::string& appIniPath, const std::string& key,
                       unsigned int fallback) {
    const int seconds = ReadIniInt(appIniPath, kIniSection, key, 0);
    return seconds > 0 ? static_cast<unsigned int>(seconds) : fallback;
}

} // namespace

TSQLTimeouts ReadConnectionTimeouts(const std::string& appIniPath) {
    const TSQLTimeouts defaults;
    return {SecondsOr(appIniPath, kKeyConnectTimeout, defaults.ConnectSeconds),
            SecondsOr(appIniPath, kKeyReadTimeout, defaults.ReadSeconds),
            SecondsOr(appIniPath, kKeyWriteTimeout, defaults.WriteSeconds)};
}

} // namespace dbs
