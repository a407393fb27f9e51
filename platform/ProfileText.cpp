#include "platform/ProfileText.h"

#include "platform/Text.h"
#include "platform/Trim.h"

namespace dbs {

namespace {

// The white space of a line that the profile functions skip; a line feed ends the line.
constexpr std::string_view kProfileBlanks = " \t\r\v\f";

bool IsBlank(char c) {
    return kProfileBlanks.find(c) != std::string_view::npos;
}

// Names as given, already without blanks.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && UpperCp1250(a[i]) != UpperCp1250(b[i]))
            return false;
    }
    return true;
}

struct Line {
    std::size_t end;  // where the content ends, before the line break
    std::size_t next; // where the next line begins
};

Line LineAt(std::string_view text, std::size_t begin) {
    const std::size_t lf = text.find('\n', begin);
    if (lf == std::string_view::npos)
        return {text.size(), text.size()};
    return {lf > begin && text[lf - 1] == '\r' ? lf - 1 : lf, lf + 1};
}

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;      // of the section or the key, without blanks
    std::size_t valueBegin = 0; // of a key line: right after its "="
};

ParsedLine Parse(std::string_view text, std::size_t begin, std::size_t end) {
    const std::string_view content = text.substr(0, end);
    std::size_t p = begin;
    while (p < end && IsBlank(text[p]))
        ++p;
    if (p == end || text[p] == ';')
        return {};
    if (text[p] == '[') {
        const std::size_t close = content.find(']', p + 1);
        const std::size_t nameEnd = close == std::string_view::npos ? end : close;
        return {LineKind::Section, WithoutProfileBlanks(text.substr(p + 1, nameEnd - p - 1))};
    }
    const std::size_t equals = content.find('=', p);
    if (equals == std::string_view::npos)
        return {};
    return {LineKind::Key, WithoutProfileBlanks(text.substr(p, equals - p)), equals + 1};
}

struct Location {
    bool sectionFound = false;
    std::size_t insertAt = 0; // where a new key of the section goes
    bool keyFound = false;
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

Location Locate(std::string_view text, std::string_view section, std::string_view key) {
    Location at;
    for (std::size_t begin = 0; begin < text.size();) {
        const Line line = LineAt(text, begin);
        const ParsedLine parsed = Parse(text, begin, line.end);
        if (parsed.kind == LineKind::Section) {
            if (at.sectionFound)
                break; // only the first of duplicate sections counts
            if (SameName(parsed.name, section)) {
                at.sectionFound = true;
                at.insertAt = line.next;
            }
        } else if (parsed.kind == LineKind::Key && at.sectionFound) {
            at.insertAt = line.next;
            if (SameName(parsed.name, key)) {
                at.keyFound = true;
                at.valueBegin = parsed.valueBegin;
                at.valueEnd = line.end;
                break;
            }
        }
        begin = line.next;
    }
    return at;
}

std::string_view LineBreakOf(std::string_view text) {
    const std::size_t lf = text.find('\n');
    if (lf == std::string_view::npos)
        return "\r\n"; // as Windows writes a new file
    return lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

} // namespace

std::string_view WithoutProfileBlanks(std::string_view s) {
    return Trimmed(s, kProfileBlanks);
}

bool SameProfileName(std::string_view a, std::string_view b) {
    return SameName(WithoutProfileBlanks(a), WithoutProfileBlanks(b));
}

std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key) {
    const Location at = Locate(text, WithoutProfileBlanks(section), WithoutProfileBlanks(key));
    if (!at.keyFound)
        return std::nullopt;
    std::string_view value =
        WithoutProfileBlanks(text.substr(at.valueBegin, at.valueEnd - at.valueBegin));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value.remove_prefix(1);
        value.remove_suffix(1);
    }
    return std::string(value);
}

std::string WithProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value) {
    section = WithoutProfileBlanks(section);
    key = WithoutProfileBlanks(key);
    const Location at = Locate(text, section, key);
    std::string out;
    out.reserve(text.size() + section.size() + key.size() + value.size() + 8);
    if (at.keyFound) {
        // The key keeps its spelling and spacing; only the value changes.
        out.append(text.substr(0, at.valueBegin));
        out.append(value);
        out.append(text.substr(at.valueEnd));
        return out;
    }
    const std::string_view lineBreak = LineBreakOf(text);
    const std::size_t insertAt = at.sectionFound ? at.insertAt : text.size();
    out.append(text.substr(0, insertAt));
    // A last line without a line break gets one before anything is added behind it.
    if (!out.empty() && out.back() != '\n')
        out.append(lineBreak);
    if (!at.sectionFound) {
        out.append("[").append(section).append("]").append(lineBreak);
    }
    out.append(key).append("=").append(value).append(lineBreak);
    out.append(text.substr(insertAt));
    return out;
}

} // namespace dbs
