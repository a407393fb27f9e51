/*
 * Keeps the latest message's help context and text in two globals, and converts timeouts.
 */
#include "ui/MessageWindow.h"

#include <algorithm>
#include <climits>

namespace dbs {

namespace {

std::int32_t gHelpContext = 0;
std::string gHelpText;

} // namespace

int TimeoutMilliseconds(std::int32_t seconds) {
    // Multiplied in 64 bits before the cap: 2147483 seconds give 2147483000, while 2147484 would
    // exceed INT_MAX and give 2147483647.
    return int(std::min<std::int64_t>(std::int64_t(seconds) * 1000, INT_MAX));
}

std::int32_t MessageHelpContext() {
    return gHelpContext;
}

const std::string& MessageHelpText() {
    return gHelpText;
}

void SetMessageHelpContext(std::int32_t helpContext, const std::string& text) {
    gHelpContext = helpContext;
    gHelpText = text;
}

} // namespace dbs
