#include "platform/ErrorText.h"

#include "platform/Text.h"

#include <system_error>

namespace dbs {

std::string SystemErrorText(int error) {
    // The C library's text, in the locale's encoding: UTF-8 here.
    return FromUtf8(std::generic_category().message(error))
        .value_or("chyba " + std::to_string(error));
}

std::string ErrorNumberText(int error) {
    return std::to_string(error);
}

} // namespace dbs
