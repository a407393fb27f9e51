#pragma once

#include <QIcon>

namespace dbs {

// The buttons of the settings window show their pictures at 18 x 18.
inline constexpr int kButtonPictureSize = 18;

// The settings window's own pictures.
QIcon SettingsWindowIcon();  // a database cylinder with a gear
QIcon RedCrossPicture();     // Storno
QIcon QuestionMarkPicture(); // the connection test

} // namespace dbs
