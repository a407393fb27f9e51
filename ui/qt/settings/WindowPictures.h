#pragma once

#include <QIcon>
#include <QImage>

namespace dbs {

// The sizes of the program's icon: the small and the large icon at 100 % and 150 %, and
// Explorer's largest view. scripts/window-icon.sh makes the Windows program's icon file of them.
inline constexpr int kWindowIconSizes[] = {16, 24, 32, 48, 256};

// The settings window's icon: a database cylinder with a gear, size x size.
QImage SettingsWindowIconImage(int size);
// That picture at each of kWindowIconSizes.
QIcon SettingsWindowIcon();

} // namespace dbs
