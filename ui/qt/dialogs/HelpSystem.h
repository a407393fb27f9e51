#pragma once

#include <cstdint>

namespace dbs {

// The application's help system behind the help buttons of the message dialogs. No help
// topics come with the suite on this platform: a request gets a short note, so that the
// button visibly answers, and the window that asked stays open.
void ShowHelpTopic(std::int32_t helpContext);

} // namespace dbs
