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
    default:
        return {};
    }
}

} // namespace dbs
