// Stands in for the system's web browser: appends its arguments, one line each in UTF-8, to the
// file that DBS_OPENED names, and ends.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

int main() {
    const char* record = std::getenv("DBS_OPENED");
    if (record == nullptr)
        return 2;
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    FILE* file = std::fopen(record, "ab");
    if (arguments == nullptr || file == nullptr)
        return 1;
    for (int i = 1; i < count; ++i) {
        const int size =
            WideCharToMultiByte(CP_UTF8, 0, arguments[i], -1, nullptr, 0, nullptr, nullptr);
        std::string text(std::size_t(size > 0 ? size - 1 : 0), '\0');
        if (size > 1)
            WideCharToMultiByte(CP_UTF8, 0, arguments[i], -1, text.data(), size, nullptr, nullptr);
        std::fprintf(file, "%s\n", text.c_str());
    }
    std::fclose(file);
    LocalFree(arguments);
    return 0;
}
