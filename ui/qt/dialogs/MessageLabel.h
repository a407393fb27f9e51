#pragma once

#include <QString>
#include <string_view>

namespace dbs {

// What a label shows of a message text: a carriage return, a line feed or the pair of
// both break the line; "&" marks the next character as a mnemonic and is not shown, "&&"
// shows one "&".
QString ToLabelText(std::string_view text);

} // namespace dbs
