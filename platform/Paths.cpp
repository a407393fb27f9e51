#include "platform/Paths.h"

namespace dbs {

std::size_t LastPathDelimiter(const std::string& path, PathStyle style) {
    return path.find_last_of(style == PathStyle::Windows ? "\\:" : "/");
}

std::string FileNamePart(const std::string& path, PathStyle style) {
    const std::size_t last = LastPathDelimiter(path, style);
    return last == std::string::npos ? path : path.substr(last + 1);
}

std::string JoinPath(const std::string& directory, const std::string& name, PathStyle style) {
    return directory + DirectorySeparator(style) + name;
}

std::string SiblingPath(const std::string& path, const std::string& name, PathStyle style) {
    return path.substr(0, path.size() - FileNamePart(path, style).size()) + name;
}

std::string FileBaseName(const std::string& path, PathStyle style) {
    std::string name = FileNamePart(path, style);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return name;
    // The extension is searched from the left, not anchored at the end: a.b.b gives a.
    const std::string extension = name.substr(dot);
    return name.substr(0, name.find(extension));
}

std::string FileDirectory(const std::string& path, PathStyle style) {
    const std::size_t last = LastPathDelimiter(path, style);
    if (last == std::string::npos)
        return {};
    // i counts from 1, as the routine was written.
    std::size_t i = last + 1;
    const char separator = DirectorySeparator(style);
    // The separator before the name goes; one right behind a drive colon or another
    // separator stays (so that a root stays a root until the final trim).
    if (i > 1 && path[i - 1] == separator && !IsPathDelimiter(path[i - 2], style) &&
        path[i - 2] != separator)
        --i;
    std::string d = path.substr(0, i);
    if (!d.empty() && d.back() == separator)
        d.pop_back();
    return d;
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

std::string ChangeExtension(const std::string& path, const std::string& extension,
                            PathStyle style) {
    const std::string newExtension =
        !extension.empty() && extension.front() == '.' ? extension.substr(1) : extension;
    return SiblingPath(path, FileBaseName(path, style) + "." + newExtension, style);
}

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

} // namespace dbs
