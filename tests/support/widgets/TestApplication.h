#pragma once

#include <QApplication>

namespace dbs::test {

// The one application object of a widget test program, made on first use and kept until the
// program ends. Without QT_QPA_PLATFORM it runs on the offscreen platform, as under ctest.
QApplication& TestApplication();

} // namespace dbs::test
