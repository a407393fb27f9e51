#pragma once

#include <cstdint>

namespace dbs {

// The application's help system: the suite ships no help, so every topic shows a note.
void ShowHelpTopic(std::int32_t helpContext);

} // namespace dbs
