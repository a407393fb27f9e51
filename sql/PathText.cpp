#include "sql/PathText.h"

namespace dbs {

std::string ReplaceAll(const std::string& text, const std::string& oldText,
                       const std::string& newText) {
    if (oldText.empty() || text.find(oldText) == std::string::npos ||
        newText.find(oldText) != std::string::npos)
        return text;
    std::string result = text;
    // Each search starts from the beginning again, as the routine always did: a replacement
    // may join with what stands before it into a new occurrence.
    for (std::size_t at = result.find(oldText); at != std::string::npos; at = result.find(oldText))
        result.replace(at, oldText.size(), newText);
    return result;
}

std::string NormalizePath(const std::string& text, PathStyle style) {
    const char own = DirectorySeparator(style);
    const char other = style == PathStyle::Windows ? '/' : '\\';
    std::string result = ReplaceAll(text, std::string(1, other), std::string(1, own));
    while (!result.empty() && result.back() == own)
        result.pop_back();
    return result;
}

std::string DirectoryPart(const std::string& path, PathStyle style) {
    const std::size_t last = LastPathDelimiter(path, style);
    if (last == std::string::npos)
        return {};
    // A separator right behind the start, a drive colon or another separator belongs to a
    // root and stays.
    if (path[last] == DirectorySeparator(style) && last > 0 &&
        !IsPathDelimiter(path[last - 1], style))
        return path.substr(0, last);
    return path.substr(0, last + 1);
}

} // namespace dbs
