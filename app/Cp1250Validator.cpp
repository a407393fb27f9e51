/*
 * Lets an input field take only text that Windows-1250 can hold.
 */
#include "app/Cp1250Validator.h"

#include "platform/Text.h"

namespace dbs {

QValidator::State Cp1250Validator::validate(QString& input, int&) const {
    return FromQString(input) ? Acceptable : Invalid;
}

} // namespace dbs
