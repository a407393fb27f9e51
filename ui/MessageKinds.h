#pragma once

#include "ui/MessageTypes.h"

#include <string>

namespace dbs {

// The window caption of a message kind: "Varování", "Chyba", "Informace", "Potvrzení",
// and the empty text for the custom kind and every kind above it.
std::string KindCaption(MessageKind kind);

} // namespace dbs
