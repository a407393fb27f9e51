#pragma once
// The connection test of the settings window ("&Test připojení"): opens a database with the
// values as they stand in the window, reports the outcome in a message window and closes it
// again. Writes nothing and changes no configuration value.

#include <string>

namespace dbs {

// appIniPath: the application INI file, whose section "Ini" may bound the waits.
void RunWindowConnectionTest(const std::string& host, const std::string& user,
                             const std::string& password, const std::string& database,
                             const std::string& appIniPath = {});

} // namespace dbs
