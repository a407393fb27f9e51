// Loads the client library as the settings program does at its start and tells what it got:
//   line 1: the status
//   line 2: the file the bindings lead into
//   line 3: the client library's own version text
// An argument, when given, is the library name to load instead of the default ones.

#include "clientlib/mysql.h"

#include <cstdio>
#include <dlfcn.h>

int main(int argc, char* argv[]) {
    const int status = dbs::LoadClientLibrary(argc > 1 ? argv[1] : nullptr);
    Dl_info info{};
    const bool found = dbs::mysql_init != nullptr &&
                       ::dladdr(reinterpret_cast<void*>(dbs::mysql_init), &info) != 0;
    std::printf("%d\n%s\n%s\n", status, found ? info.dli_fname : "",
                dbs::mysql_get_client_info != nullptr ? dbs::mysql_get_client_info() : "");
    dbs::FreeClientLibrary();
    return 0;
}
