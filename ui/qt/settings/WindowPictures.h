#pragma once

#include "ui/SettingsWindowLayout.h" // kButtonPictureSize

#include <QIcon>

namespace dbs {

// The settings window's own pictures.
QIcon SettingsWindowIcon();  // a database cylinder with a gear
QIcon RedCrossPicture();     // Storno
QIcon QuestionMarkPicture(); // the connection test

} // namespace dbs
