#include "ui/MessageWindow.h"

namespace dbs {

namespace {

std::int32_t gHelpContext = 0;

} // namespace

std::int32_t MessageHelpContext() {
    return gHelpContext;
}

void SetMessageHelpContext(std::int32_t helpContext) {
    gHelpContext = helpContext;
}

} // namespace dbs
