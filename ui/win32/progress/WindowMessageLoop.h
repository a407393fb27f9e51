#pragma once
// The window thread's message queue as the message loop of the database access layer: while the
// client library's thread blocks, the window thread waits for its messages and for the call's
// end at once (MsgWaitForMultipleObjectsEx), so that its windows repaint and "&Storno" answers.

#include <windows.h>

namespace dbs {

// Makes the calling thread's message queue the one that the layer serves while it waits.
// InstallSQLOkno calls it.
void InstallWindowMessageLoop();

// Dispatches one message as a modeless window's loop does: the keys of a dialog (Tab, Enter,
// Esc, access keys) go to the window they were typed in through IsDialogMessage.
void DispatchWindowMessage(MSG& message);

} // namespace dbs
