#pragma once
// Texts into and out of the widgets: Windows-1250 bytes and Qt's Unicode QString.

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace dbs {

QString ToQString(std::string_view cp1250);
// nullopt when the text holds a character that Windows-1250 cannot hold.
std::optional<std::string> FromQString(const QString& text);

} // namespace dbs
