#pragma once
// Where texts cross out of Windows-1250: to the file system and the console of the platform
// (UTF-8 on Linux, UTF-16 on Windows). The widgets' QString builds on the UTF-16 form
// (dialogs/WidgetText.h).

#include "platform/Cp1250Literal.h"

#include <optional>
#include <string>
#include <string_view>

namespace dbs {

bool IsCp1250Character(char32_t codePoint);

std::string ToUtf8(std::string_view cp1250);
// nullopt for bytes that are no UTF-8 or a character that Windows-1250 cannot hold.
std::optional<std::string> FromUtf8(std::string_view utf8);

std::u16string ToUtf16(std::string_view cp1250);
// nullopt for a character that Windows-1250 cannot hold, a lone surrogate included.
std::optional<std::string> FromUtf16(std::u16string_view utf16);

// Upper case of one Windows-1250 byte: to Unicode, simple upper case, back when the code
// page holds the result, else the byte unchanged.
char UpperCp1250(char byte);

} // namespace dbs
