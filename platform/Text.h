#pragma once
// The one place where texts cross out of Windows-1250: to the widgets (QString) and to the
// file system of the platform (UTF-8 names on Linux).

#include "platform/Cp1250Literal.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace dbs {

// Widgets.
QString ToQString(std::string_view cp1250);
// nullopt when the text holds a character that Windows-1250 cannot hold.
std::optional<std::string> FromQString(const QString& text);
bool IsCp1250Character(char32_t codePoint);

// File system names.
std::string ToUtf8(std::string_view cp1250);
// nullopt for bytes that are no UTF-8 or a character that Windows-1250 cannot hold.
std::optional<std::string> FromUtf8(std::string_view utf8);

// Upper case of one Windows-1250 byte: to Unicode, simple upper case, back when the code
// page holds the result, else the byte unchanged.
char UpperCp1250(char byte);

} // namespace dbs
