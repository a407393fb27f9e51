#pragma once

#include "sql/Progress.h"

#include <QCursor>

namespace dbs {

// The SQL-wait cursor: an arrow with a database drum beside it.
QCursor SQLWaitCursor();

// Shows a cursor identifier on the screen as the application's override cursor: none for
// crDefault, so that every window shows its own cursor again.
void ShowScreenCursor(TCursor cursor);

} // namespace dbs
