#pragma once

#include "ui/MessageTypes.h"

#include <string>

namespace dbs {

// The window caption of a message kind: "Varování", "Chyba", "Informace", "Potvrzení",
// and the empty text for the custom kind and every kind above it.
std::string KindCaption(MessageKind kind);

// The icon of a kind: the message window's Image1 to Image4, the standard dialog's system icon.
enum class MessageIcon { None, Information, Error, Warning, Question };
MessageIcon KindIcon(MessageKind kind);

} // namespace dbs
