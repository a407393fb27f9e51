#pragma once
// The progress window of the database access layer. Each front end draws it
// (ui/qt/progress/SQLOkno.cpp, ui/win32/progress/SQLOkno.cpp) on the shared levels
// (ui/ProgressLevels.h).

namespace dbs {

// Makes the progress window the one that the layer shows, and the window thread's message loop
// the one it serves while it waits. The program calls it at its start, once the toolkit is up.
void InstallSQLOkno();

} // namespace dbs
