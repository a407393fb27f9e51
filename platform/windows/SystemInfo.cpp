#include "platform/SystemInfo.h"

#include "platform/windows/WideText.h"

#include <vector>
#include <windows.h>

namespace dbs {

// GetModuleFileNameW rather than the A form: a character of the path that the system's ANSI
// code page lacks would come back as "?" and name another file.
std::optional<std::string> ExecutablePath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length == 0)
            return std::nullopt;
        if (length < buffer.size())
            return FromWide(std::wstring_view(buffer.data(), length));
        if (buffer.size() >= 32768)
            return std::nullopt;
        buffer.resize(buffer.size() * 2);
    }
}

std::optional<std::string> ComputerNameFitting(std::size_t bufferSize) {
    // GetComputerNameW fails when the name and its terminating zero need more than size.
    std::vector<wchar_t> buffer(bufferSize > 0 ? bufferSize : 1);
    DWORD size = DWORD(bufferSize);
    if (bufferSize == 0 || ::GetComputerNameW(buffer.data(), &size) == 0)
        return std::nullopt;
    return FromWide(std::wstring_view(buffer.data(), size));
}

} // namespace dbs
