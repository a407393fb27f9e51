/*
 * Copies an open connection's version, cipher and address texts out of the client library into
 * strings, a null text becoming empty.
 */
#include "sql/ConnectionFacts.h"

#include "clientlib/mysql.h"

namespace dbs {

namespace {

std::string TextOf(const char* text) {
    return text != nullptr ? text : "";
}

// Older client libraries have no mysql_get_ssl_cipher: it is looked up, not bound.
std::string CipherOf(MYSQL* handle) {
    using CipherFunction = const char*(STDCALL*)(MYSQL*);
    const auto cipher = reinterpret_cast<CipherFunction>(
        LibrarySymbol(ClientLibraryHandle, "mysql_get_ssl_cipher"));
    // Empty both for an unencrypted connection, where the library returns null, and for a library
    // without the function.
    return cipher != nullptr ? TextOf(cipher(handle)) : std::string();
}

} // namespace

ConnectionFacts FactsOf(const TSQL& record) {
    MYSQL* handle = record.ConnectionHandle;
    // Without a connection or a loaded library, all three texts stay empty.
    if (handle == nullptr || ClientLibraryHandle == nullptr ||
        dbs::mysql_get_server_info == nullptr)
        return {};
    return {TextOf(dbs::mysql_get_server_info(handle)), CipherOf(handle),
            TextOf(dbs::mysql_get_host_info(handle))};
}

} // namespace dbs
