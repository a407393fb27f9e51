#pragma once
// The local MySQL server as the system registers it. On Windows the service "MySQL" keeps its
// command line in the registry value ImagePath; on Linux the server's systemd unit stands for it.

#include <string>

namespace dbs {

// Directory under which the unit, the programs it names and the system directory of the
// server's option file are looked up, as systemd reads a root of its own; empty (the default)
// is the machine's own root. Tests set a root of their own so that none of them ever reads or
// starts the machine's server.
void SetServiceRoot(const std::string& root);

// Whether the lookup reads the machine's own root, not one that a test set.
[[nodiscard]] bool ServiceRootIsMachines();

// The file name of the first of mysql.service, mysqld.service, mariadb.service in the unit
// folders, the unit that ServiceImagePath reads; empty when there is none.
[[nodiscard]] std::string ServiceUnitName();

// The command of the first of mysql.service, mysqld.service, mariadb.service in the unit
// folders, in the form of a Windows service image path: the server program in double quotes,
// then a blank and its arguments. The empty text when there is no unit or it has no command.
[[nodiscard]] std::string ServiceImagePath();

// The directory that stands for the Windows directory: /etc/mysql under the root.
[[nodiscard]] std::string ServiceSystemDirectory();

} // namespace dbs
