#pragma once
// What a screen reader learns of the windows' controls through MSAA. The system's proxies name
// them (an edit by the label made before it, a button by its caption without "&") and tell
// their state; the role of a button, a group box, a label or spin arrows, and the default
// button's state, the controls tell themselves, since not every system's proxy does (Wine's
// calls them all "client" and knows no default button).

namespace dbs {

// From here on, the buttons, labels and spin arrows that the calling thread makes answer a
// reader's request for their object (WM_GETOBJECT) with the system's proxy, completed by their
// role and the default button's state. The thread enters a single-threaded COM apartment, the
// one that hands such an object to the reader's process.
void AnswerReadersForControls();

} // namespace dbs
