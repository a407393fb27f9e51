#pragma once
// The application's help system behind the help buttons of the message windows, the same in
// every front end.

#include <cstdint>

namespace dbs {

// No help topics come with the suite: a request gets a short note in the localised dialog, so
// that the button visibly answers, and the window that asked stays open.
void ShowHelpTopic(std::int32_t helpContext);

} // namespace dbs
