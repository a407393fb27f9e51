#pragma once

#include <QIcon>

namespace dbs {

// The settings window's own pictures.
QIcon SettingsWindowIcon(); // a database cylinder with a gear
QIcon RedCrossPicture();    // Storno

} // namespace dbs
