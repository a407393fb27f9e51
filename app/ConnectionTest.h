#pragma once

#include <string>

namespace dbs {

// "&Test připojení": tries a connection with the values of the settings window as they
// stand and reports the outcome in a message window. Writes nothing.
void RunConnectionTest(const std::string& host, const std::string& user,
                       const std::string& password, const std::string& database);

} // namespace dbs
