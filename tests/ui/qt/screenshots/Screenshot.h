#pragma once
// Pictures of windows for a person to look at: <build>/screenshots/<name>.png.

#include "tests/support/widgets/ModalAnswerer.h"

#include <string>

class QWidget;

namespace dbs::test {

// Saves the window's picture and checks that nothing in it is cut off.
void SaveScreenshot(QWidget& window, const std::string& name);
// An answer for a modal window: its picture is saved, then it is closed by its close box.
ModalAnswer Photograph(const std::string& name);

} // namespace dbs::test
