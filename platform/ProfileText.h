#pragma once
// The INI format as the Windows profile functions read and write it, on a file's bytes.
//
// A line whose first non-blank character is "[" opens a section; its name ends at the first
// "]" (or at the end of the line when there is none). A line with "=" is a key and its value;
// lines before the first section belong to no section. A line whose first non-blank character
// is ";" is a comment; "#" starts none, and nothing after a value is a comment. Blanks around
// names and values do not count; section and key names match regardless of case, Czech
// letters included. Only the first of duplicate sections is searched, and the first of
// duplicate keys wins. A UTF-8 byte order mark is not recognised: it stays part of the first
// line.

#include <optional>
#include <string>
#include <string_view>

namespace dbs {

// s without the blanks that the profile functions skip around names and values: spaces, tabs,
// and the other white space of a line, a stray carriage return included.
[[nodiscard]] std::string_view WithoutProfileBlanks(std::string_view s);

// Whether two section or key names match: blanks around them do not count, letter case does
// not either (by the Windows-1250 upper case).
[[nodiscard]] bool SameProfileName(std::string_view a, std::string_view b);

// The value of key in section: blanks around it dropped, then one outermost pair of matching
// quotes (double or single) removed. nullopt when the section or the key is absent.
[[nodiscard]] std::optional<std::string>
FindProfileValue(std::string_view text, std::string_view section, std::string_view key);

// text with key set to value in section. Only the value of the key changes; a missing key is
// added after the last key of its section, a missing section at the end of the text; every
// other byte stays. New lines end as the text's first line does (CRLF when it has no line
// break). The value is written as given, so it must hold no line break.
[[nodiscard]] std::string WithProfileValue(std::string_view text, std::string_view section,
                                           std::string_view key, std::string_view value);

} // namespace dbs
