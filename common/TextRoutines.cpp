/*
 * Works on copies of byte strings, so that comparing without spaces and case leaves the arguments
 * as they were.
 */
#include "common/TextRoutines.h"

#include "platform/Text.h"

#include <algorithm>

namespace dbs {

std::string IntToText(std::int64_t value) {
    return std::to_string(value);
}

std::string RemoveSpaces(const std::string& text) {
    std::string out = text;
    // remove only moves the kept bytes forward; erase then cuts the tail, one byte for "a b".
    out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
    return out;
}

std::string UpperText(const std::string& text) {
    std::string out = text;
    std::transform(out.begin(), out.end(), out.begin(), UpperCp1250);
    return out;
}

bool SameTextIgnoringSpaces(const std::string& a, const std::string& b) {
    return UpperText(RemoveSpaces(a)) == UpperText(RemoveSpaces(b));
}

} // namespace dbs
