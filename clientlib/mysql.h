#pragma once
// The MySQL C client library, loaded by name when a connection first needs it: its handle, how the
// loading went, and one binding per entry point, named as the entry point it binds. The
// bindings are valid only while ClientLibraryHandle is not null; the connection code tests
// the handle before it calls any of them. Outside namespace dbs a binding is named
// dbs::mysql_init and so on; the installed header's own functions are never linked.

#include "platform/DynamicLibrary.h"

#include <cstdint>
#include <mysql.h>

// The entry points, in the order of their declaration and of their binding.
#define DBS_CLIENT_LIBRARY_ENTRY_POINTS(X)                                                         \
    X(mysql_num_rows)                                                                              \
    X(mysql_num_fields)                                                                            \
    X(mysql_eof)                                                                                   \
    X(mysql_fetch_field_direct)                                                                    \
    X(mysql_fetch_fields)                                                                          \
    X(mysql_row_tell)                                                                              \
    X(mysql_field_tell)                                                                            \
    X(mysql_field_count)                                                                           \
    X(mysql_affected_rows)                                                                         \
    X(mysql_insert_id)                                                                             \
    X(mysql_errno)                                                                                 \
    X(mysql_error)                                                                                 \
    X(mysql_info)                                                                                  \
    X(mysql_thread_id)                                                                             \
    X(mysql_character_set_name)                                                                    \
    X(mysql_init)                                                                                  \
    X(mysql_connect)                                                                               \
    X(mysql_change_user)                                                                           \
    X(mysql_real_connect)                                                                          \
    X(mysql_close)                                                                                 \
    X(mysql_select_db)                                                                             \
    X(mysql_query)                                                                                 \
    X(mysql_send_query)                                                                            \
    X(mysql_read_query_result)                                                                     \
    X(mysql_real_query)                                                                            \
    X(mysql_create_db)                                                                             \
    X(mysql_drop_db)                                                                               \
    X(mysql_shutdown)                                                                              \
    X(mysql_dump_debug_info)                                                                       \
    X(mysql_refresh)                                                                               \
    X(mysql_kill)                                                                                  \
    X(mysql_ping)                                                                                  \
    X(mysql_stat)                                                                                  \
    X(mysql_get_server_info)                                                                       \
    X(mysql_get_client_info)                                                                       \
    X(mysql_get_host_info)                                                                         \
    X(mysql_get_proto_info)                                                                        \
    X(mysql_list_dbs)                                                                              \
    X(mysql_list_tables)                                                                           \
    X(mysql_list_fields)                                                                           \
    X(mysql_list_processes)                                                                        \
    X(mysql_store_result)                                                                          \
    X(mysql_use_result)                                                                            \
    X(mysql_options)                                                                               \
    X(mysql_free_result)                                                                           \
    X(mysql_data_seek)                                                                             \
    X(mysql_row_seek)                                                                              \
    X(mysql_field_seek)                                                                            \
    X(mysql_fetch_row)                                                                             \
    X(mysql_fetch_lengths)                                                                         \
    X(mysql_fetch_field)                                                                           \
    X(mysql_escape_string)                                                                         \
    X(mysql_real_escape_string)                                                                    \
    X(mysql_debug)                                                                                 \
    X(mysql_odbc_escape_string)                                                                    \
    X(myodbc_remove_escape)                                                                        \
    X(mysql_thread_safe)                                                                           \
    X(mysql_set_character_set)

namespace dbs {

// Entry points of older client libraries that current headers no longer declare, with their
// old signatures. Declared only to give their bindings a type; nothing defines them.
namespace old_client_api {
MYSQL* STDCALL mysql_connect(MYSQL* mysql, const char* host, const char* user, const char* passwd);
int STDCALL mysql_create_db(MYSQL* mysql, const char* db);
int STDCALL mysql_drop_db(MYSQL* mysql, const char* db);
char* STDCALL mysql_odbc_escape_string(MYSQL* mysql, char* to, unsigned long to_length,
                                       const char* from, unsigned long from_length, void* param,
                                       char* (*extend_buffer)(void*, char* to,
                                                              unsigned long* length));
void STDCALL myodbc_remove_escape(MYSQL* mysql, char* name);
} // namespace old_client_api

// The type of each binding: a pointer to the function of the same name.
namespace client_binding {
using namespace old_client_api;
#define DBS_BINDING_TYPE(name) using name = decltype(&name);
DBS_CLIENT_LIBRARY_ENTRY_POINTS(DBS_BINDING_TYPE)
#undef DBS_BINDING_TYPE
} // namespace client_binding

// ClientLibraryStatus values.
enum : std::uint8_t {
    ClientLibraryNotLoaded = 0,
    ClientLibraryLoadFailed = 1,
    ClientLibraryEntryPointMissing = 2,
    ClientLibraryComplete = 3,
};

// The loaded client library; null when none.
extern LibraryHandle ClientLibraryHandle;
extern std::uint8_t ClientLibraryStatus;

#define DBS_DECLARE_BINDING(name) extern client_binding::name name;
DBS_CLIENT_LIBRARY_ENTRY_POINTS(DBS_DECLARE_BINDING)
#undef DBS_DECLARE_BINDING

// Unloads any library loaded before, then loads the library name (null: the default names)
// and binds every entry point; returns the new ClientLibraryStatus. A library that lacks one
// of the entry points that the layer calls is not kept: it counts as not found.
std::uint8_t LoadClientLibrary(const char* name);
// Unloads the library; the handle and every binding become null and the status 0. Waits first
// for the calls under way on the library's threads (clientlib/ClientThread.h) and ends them.
void FreeClientLibrary();

// Loads the default client library when a connection first needs it: once the program's
// ClientLibraryModule exists and while nothing is loaded. Otherwise does nothing.
void LoadClientLibraryWhenNeeded();

// The module's start and end. The program's start only asks for the client library: it is
// loaded by the first connection (LoadClientLibraryWhenNeeded), so that a start that tests no
// connection maps none of it, nor the cryptographic libraries that it links. It is unloaded
// when the module ends.
class ClientLibraryModule {
public:
    ClientLibraryModule();
    ~ClientLibraryModule();
    ClientLibraryModule(const ClientLibraryModule&) = delete;
    ClientLibraryModule& operator=(const ClientLibraryModule&) = delete;
};

} // namespace dbs
