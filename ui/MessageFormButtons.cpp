#include "ui/MessageFormButtons.h"

namespace dbs {

bool IsMessageFormCancel(MessageButtons buttons, MessageButtons bit) {
    if (bit == kButtonCancel)
        return true;
    if (bit == kButtonNo)
        return Contains(buttons, kButtonNo) && !Contains(buttons, kButtonCancel);
    if (bit == kButtonOk)
        return buttons == kButtonsOk;
    return false;
}

} // namespace dbs
