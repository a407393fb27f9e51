#pragma once
// The Qt event loop of the window thread as the message loop of the database access layer.

namespace dbs {

// Makes the event loop of the calling thread, whose application object exists, the one that
// the layer serves while it waits. InstallSQLOkno calls it.
void InstallWindowMessageLoop();

} // namespace dbs
