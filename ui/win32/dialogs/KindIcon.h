#pragma once

#include "ui/MessageTypes.h"

#include <windows.h>

namespace dbs {

// The system's icon of a message kind, or nullptr for the custom kind. The caller destroys it.
HICON LoadKindIcon(MessageKind kind);

} // namespace dbs
