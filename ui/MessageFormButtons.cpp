/*
 * Works out the full set and the shown count from the button table, so a bit without an entry
 * there, such as kButtonNoToAll, adds nothing, and picks the button for Esc.
 */
#include "ui/MessageFormButtons.h"

namespace dbs {

MessageButtons AllMessageFormButtons() {
    MessageButtons all{};
    for (const MessageFormButton& entry : kMessageFormButtons)
        all = all | entry.bit;
    return all;
}

int ShownButtonCount(MessageButtons buttons) {
    int shown = 0;
    for (const MessageFormButton& entry : kMessageFormButtons)
        shown += Contains(buttons, entry.bit) ? 1 : 0;
    return shown;
}

bool IsMessageFormCancel(MessageButtons buttons, MessageButtons bit) {
    if (bit == kButtonCancel)
        return true;
    if (bit == kButtonNo)
        return Contains(buttons, kButtonNo) && !Contains(buttons, kButtonCancel);
    // Equality, not Contains: with {OK, Help} this is false and no button answers Esc.
    if (bit == kButtonOk)
        return buttons == kButtonsOk;
    return false;
}

} // namespace dbs
