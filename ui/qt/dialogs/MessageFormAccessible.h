#pragma once
// The message window as a screen reader meets it: an alert, which readers announce with its
// text as it appears, rather than a plain dialog.

namespace dbs {

// Gives every message window (TMessageForm) the accessible role of an alert; once is enough.
void InstallMessageFormAccessible();

} // namespace dbs
