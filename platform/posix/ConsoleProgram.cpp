#include "platform/ConsoleProgram.h"

#include <clocale>

namespace dbs {

std::vector<std::string> StartConsoleProgram(int argc, char* argv[]) {
    std::setlocale(LC_ALL, "");
    // Linux hands the arguments over as the bytes that were typed: UTF-8.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

} // namespace dbs
