#pragma once

#include <QFont>

namespace dbs {

// The font of the suite's windows: the platform's sans-serif at 8 points, standing in for
// "MS Sans Serif" 8 pt.
QFont DialogFont();

} // namespace dbs
