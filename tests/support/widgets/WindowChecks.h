#pragma once
// Checks on real windows: nothing left over after a test, nothing cut off.

#include <string>
#include <vector>

class QWidget;

namespace dbs::test {

// The top-level widgets still alive once pending deletions are done, one line each.
std::vector<std::string> LeftOverWindows();

// The parts of a window that are cut off: a visible child reaching out of the window, a
// label whose text needs more room than it has or that another control covers, a push button
// whose caption and picture do not fit inside its frame.
std::vector<std::string> CutOffParts(QWidget& window);

} // namespace dbs::test
