#include "cli/CommandLineProgram.h"

int main(int argc, char* argv[]) {
    return dbs::RunCommandLine(argc, argv);
}
