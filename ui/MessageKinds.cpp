/*
 * Maps a message kind to its Czech caption and its icon through two switches over the same four
 * kinds, which must be extended together.
 */
#include "ui/MessageKinds.h"

#include "platform/Cp1250Literal.h"

namespace dbs {

std::string KindCaption(MessageKind kind) {
    switch (kind) {
    case kKindWarning:
        return "Varování"_cp;
    case kKindError:
        return "Chyba"_cp;
    case kKindInformation:
        return "Informace"_cp;
    case kKindConfirmation:
        return "Potvrzení"_cp;
    // MessageKind can hold any byte, so the values 4 to 255 all end here.
    default:
        return {};
    }
}

MessageIcon KindIcon(MessageKind kind) {
    switch (kind) {
    case kKindWarning:
        return MessageIcon::Warning;
    case kKindError:
        return MessageIcon::Error;
    case kKindInformation:
        return MessageIcon::Information;
    case kKindConfirmation:
        return MessageIcon::Question;
    default:
        return MessageIcon::None;
    }
}

} // namespace dbs
