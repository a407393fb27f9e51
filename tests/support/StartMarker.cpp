// Stands in on Windows for a program that the suite starts (the server, the main program): it
// writes its working folder and its arguments into "<its own path>.started" and ends. The
// tests' folders have ASCII names.

#include <fstream>
#include <string>
#include <windows.h>

int main(int argc, char* argv[]) {
    char self[MAX_PATH + 1] = {};
    char folder[MAX_PATH + 1] = {};
    if (::GetModuleFileNameA(nullptr, self, MAX_PATH) == 0 ||
        ::GetCurrentDirectoryA(MAX_PATH, folder) == 0)
        return 1;
    std::ofstream out(std::string(self) + ".started", std::ios::binary);
    out << folder << "\n";
    for (int i = 1; i < argc; ++i)
        out << argv[i] << "\n";
    return out.good() ? 0 : 1;
}
