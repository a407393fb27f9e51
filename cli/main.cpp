#include "cli/CommandLineProgram.h"
#include "platform/DynamicLibrary.h"

int main(int argc, char* argv[]) {
    // Before anything loads a library.
    dbs::RestrictLibrarySearch();
    return dbs::RunCommandLine(argc, argv);
}
