#pragma once

#include <string>
#include <string_view>

namespace dbs {

// What a label shows of a message text, in Windows-1250 bytes: a carriage return, a line feed
// or the pair of both break the line (with lineBreak); "&" marks the next character as a
// mnemonic and is not shown, "&&" shows one "&".
std::string LabelShownText(std::string_view text, std::string_view lineBreak);

} // namespace dbs
