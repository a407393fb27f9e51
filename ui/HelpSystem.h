#pragma once
// The application's help system behind the help buttons of the message windows, the same in
// every front end.

#include <cstdint>
#include <string>

namespace dbs {

// Opens the administrators' guide in the system's browser at the section that explains
// messageText (ui/GuideSections.h). Without the guide, or when no browser takes it, a short
// note in the localised dialog, so that the button visibly answers. The window that asked
// stays open.
void ShowHelpTopic(std::int32_t helpContext, const std::string& messageText = {});

} // namespace dbs
