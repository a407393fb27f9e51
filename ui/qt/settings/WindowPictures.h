#pragma once

#include <QIcon>

namespace dbs {

// The settings window's icon: a database cylinder with a gear.
QIcon SettingsWindowIcon();

} // namespace dbs
