// A client library that stands in for the real one where a server cannot be made to behave on
// demand. Connections succeed unless switched to fail, and every call is counted. Built in variants
// that lack entry points (STANDIN_WITHOUT_UNCALLED: three that the suite never calls;
// STANDIN_WITHOUT_HOST_INFO: mysql_get_host_info, which it calls).

#include "tests/support/standin/StandIn.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mysql.h>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One switched failure, kept per entry point. A positive count is what remains and falls by one
// with each failing call; at 0 the entry stays in the map but has no effect.
struct Failure {
    int count = 0; // < 0: every call
    unsigned int error = 0;
    std::string text;
};

// Everything the library counts, records and is switched to; StandInReset starts it afresh.
struct State {
    std::map<std::string, int> counts;
    std::map<std::string, Failure> failures;
    std::vector<std::string> failingQueries;
    std::set<std::string> throwing;
    std::string hostInfo = "Localhost via stand-in";
    // The last error is shared by all handles. mysql_init, mysql_real_connect and mysql_select_db
    // set or clear it; the other calls leave it as it was.
    unsigned int error = 0;
    std::string errorText;
    std::set<MYSQL*> openHandles;
    // Handles that mysql_real_connect has been given, whether or not it succeeded, until
    // mysql_close gets them.
    std::set<MYSQL*> connectedHandles;
    int mostOpenHandles = 0;
    int reusedHandles = 0;
    std::string lastConnect;
    std::string queries;
};

// Built on first use and shared by every exported function, so the switches a test sets act on the
// calls the suite makes through the same loaded library.
State& Current() {
    static State state;
    return state;
}

// The callers pass __func__, so the key is the function's own name, the same text a test gives to
// StandInCallCount. A name seen for the first time starts from 0.
void Count(const char* entryPoint) {
    ++Current().counts[entryPoint];
}

// Whether this call of entryPoint is to fail; sets or clears the error it reports.
bool Fails(const char* entryPoint) {
    State& state = Current();
    const auto found = state.failures.find(entryPoint);
    // With a count of 2, two calls fail and leave the count at 0; the third lands here, succeeds
    // and clears the error left by the second.
    if (found == state.failures.end() || found->second.count == 0) {
        state.error = 0;
        state.errorText.clear();
        return false;
    }
    // A negative count is never lowered, so it keeps failing until it is replaced or reset.
    if (found->second.count > 0)
        --found->second.count;
    state.error = found->second.error;
    state.errorText = found->second.text;
    return true;
}

void ThrowIfSwitched(const char* entryPoint) {
    if (Current().throwing.count(entryPoint) != 0)
        throw std::runtime_error(entryPoint);
}

// The brackets keep an empty text, shown as [], apart from a null pointer.
std::string Shown(const char* text) {
    return text != nullptr ? "[" + std::string(text) + "]" : "null";
}

// An array, because some entry points return char*, to which a string literal does not convert in
// C++.
char kEmpty[] = "";

} // namespace

extern "C" {

int StandInCallCount(const char* entryPoint) {
    // Looks up without inserting, so asking about a name that was never counted gives 0 and adds
    // no entry.
    const auto found = Current().counts.find(entryPoint);
    return found != Current().counts.end() ? found->second : 0;
}

void StandInReset(void) {
    // Handles still open stay known, so that closing them later is no surprise.
    std::set<MYSQL*> open = std::move(Current().openHandles);
    // The connected handles are not carried over, so the first connect after a reset never counts
    // as a reuse.
    Current() = State{};
    Current().openHandles = std::move(open);
}

void StandInFailCalls(const char* entryPoint, int count, unsigned int error, const char* text) {
    // Replaces an earlier switch for the same entry point, including what was left of its count.
    // The text is copied and must not be null.
    Current().failures[entryPoint] = Failure{count, error, text};
}

void StandInFailQueriesContaining(const char* text) {
    // Texts add up: a statement fails when it contains one of them, until StandInReset clears the
    // list.
    Current().failingQueries.emplace_back(text);
}

void StandInThrowFrom(const char* entryPoint) {
    // Stays on for every later call of entryPoint until StandInReset.
    Current().throwing.insert(entryPoint);
}

void StandInSetHostInfo(const char* text) {
    Current().hostInfo = text;
}

int StandInOpenHandles(void) {
    return static_cast<int>(Current().openHandles.size());
}

int StandInMostOpenHandles(void) {
    return Current().mostOpenHandles;
}

int StandInReusedHandles(void) {
    return Current().reusedHandles;
}

const char* StandInLastConnect(void) {
    // Points into the state, so a caller has to copy it before the next connect or reset.
    return Current().lastConnect.c_str();
}

const char* StandInQueries(void) {
    // Valid until the next mysql_query or reset, as the string may move when it grows.
    return Current().queries.c_str();
}

// The nine entry points that the suite calls.

MYSQL* STDCALL mysql_init(MYSQL* mysql) {
    Count(__func__);
    // A caller's own structure comes back as it is and is not tracked as an open handle.
    if (mysql != nullptr)
        return mysql;
    auto* created = static_cast<MYSQL*>(std::calloc(1, sizeof(MYSQL)));
    if (created != nullptr) {
        // Marks the structure as allocated here; mysql_close frees only handles with this mark,
        // with std::free to match the calloc.
        created->free_me = 1;
        State& state = Current();
        state.openHandles.insert(created);
        // The set grows only here, so this is the one place where the peak can rise. Opening two,
        // closing one and opening another leaves it at 2.
        state.mostOpenHandles =
            std::max(state.mostOpenHandles, static_cast<int>(state.openHandles.size()));
        // This function does not go through Fails, so it clears the error of an earlier call
        // itself.
        state.error = 0;
        state.errorText.clear();
    }
    return created;
}

MYSQL* STDCALL mysql_real_connect(MYSQL* mysql, const char* host, const char* user,
                                  const char* passwd, const char* db, unsigned int port,
                                  const char* unix_socket, unsigned long) {
    Count(__func__);
    State& state = Current();
    // Recorded before the outcome is decided, so a refused attempt can be checked too. An example
    // is [localhost]|[root]|null|[db]|3306|null.
    state.lastConnect = Shown(host) + "|" + Shown(user) + "|" + Shown(passwd) + "|" + Shown(db) +
                        "|" + std::to_string(port) + "|" + Shown(unix_socket);
    // insert reports false when the handle is already in the set. A retry on the same handle after
    // a failed connect therefore counts as a reuse, while one after mysql_close and mysql_init
    // does not.
    if (!state.connectedHandles.insert(mysql).second)
        ++state.reusedHandles;
    return Fails(__func__) ? nullptr : mysql;
}

unsigned int STDCALL mysql_errno(MYSQL*) {
    Count(__func__);
    return Current().error;
}

const char* STDCALL mysql_error(MYSQL*) {
    Count(__func__);
    return Current().errorText.c_str();
}

int STDCALL mysql_select_db(MYSQL*, const char*) {
    Count(__func__);
    return Fails(__func__) ? 1 : 0;
}

int STDCALL mysql_query(MYSQL*, const char* query) {
    Count(__func__);
    State& state = Current();
    // Appended before the match below, so failing statements appear in the record as well.
    state.queries += std::string(query) + "\n";
    for (const std::string& failing : state.failingQueries) {
        // Matches a plain, case-sensitive part of the statement; 1 is the C API's sign of failure.
        if (std::string(query).find(failing) != std::string::npos)
            return 1;
    }
    return 0;
}

#ifndef STANDIN_WITHOUT_HOST_INFO
char* STDCALL mysql_get_host_info(MYSQL*) {
    Count(__func__);
    // Hands out the state's own buffer, which StandInSetHostInfo or a reset may replace.
    return Current().hostInfo.data();
}
#endif

void STDCALL mysql_close(MYSQL* mysql) {
    Count(__func__);
    State& state = Current();
    // Forgotten before the memory is freed: calloc may hand out the same address again, and that
    // new handle must not look connected. Erasing a null or unknown handle changes nothing.
    state.openHandles.erase(mysql);
    state.connectedHandles.erase(mysql);
    if (mysql != nullptr && mysql->free_me)
        std::free(mysql);
    // Comes last, so that a throwing close has still been counted and has released its handle, and
    // the open-handle count stays right.
    ThrowIfSwitched(__func__);
}

void STDCALL mysql_free_result(MYSQL_RES*) {
    Count(__func__);
    ThrowIfSwitched(__func__);
}

// The others are bound and never called: they answer as on an empty connection.

my_ulonglong STDCALL mysql_num_rows(MYSQL_RES*) {
    return 0;
}
// None of these functions calls Count, so StandInCallCount reports 0 for them.
unsigned int STDCALL mysql_num_fields(MYSQL_RES*) {
    return 0;
}
// Nonzero means that no rows are left.
my_bool STDCALL mysql_eof(MYSQL_RES*) {
    return 1;
}
MYSQL_FIELD* STDCALL mysql_fetch_field_direct(MYSQL_RES*, unsigned int) {
    return nullptr;
}
MYSQL_FIELD* STDCALL mysql_fetch_fields(MYSQL_RES*) {
    return nullptr;
}
MYSQL_ROWS* STDCALL mysql_row_tell(MYSQL_RES*) {
    return nullptr;
}
unsigned int STDCALL mysql_field_tell(MYSQL_RES*) {
    return 0;
}
unsigned int STDCALL mysql_field_count(MYSQL*) {
    return 0;
}
my_ulonglong STDCALL mysql_affected_rows(MYSQL*) {
    return 0;
}
my_ulonglong STDCALL mysql_insert_id(MYSQL*) {
    return 0;
}
const char* STDCALL mysql_info(MYSQL*) {
    return nullptr;
}
unsigned long STDCALL mysql_thread_id(MYSQL*) {
    return 0;
}
const char* STDCALL mysql_character_set_name(MYSQL*) {
    return kEmpty;
}
MYSQL* STDCALL mysql_connect(MYSQL* mysql, const char*, const char*, const char*) {
    return mysql;
}
my_bool STDCALL mysql_change_user(MYSQL*, const char*, const char*, const char*) {
    return 0;
}
int STDCALL mysql_send_query(MYSQL*, const char*, unsigned long) {
    return 0;
}
my_bool STDCALL mysql_read_query_result(MYSQL*) {
    return 0;
}
int STDCALL mysql_real_query(MYSQL*, const char*, unsigned long) {
    return 0;
}
int STDCALL mysql_create_db(MYSQL*, const char*) {
    return 0;
}
int STDCALL mysql_drop_db(MYSQL*, const char*) {
    return 0;
}
int STDCALL mysql_shutdown(MYSQL*, enum mysql_enum_shutdown_level) {
    return 0;
}
int STDCALL mysql_dump_debug_info(MYSQL*) {
    return 0;
}
int STDCALL mysql_refresh(MYSQL*, unsigned int) {
    return 0;
}
int STDCALL mysql_kill(MYSQL*, unsigned long) {
    return 0;
}
int STDCALL mysql_ping(MYSQL*) {
    return 0;
}
char* STDCALL mysql_stat(MYSQL*) {
    return kEmpty;
}
char* STDCALL mysql_get_server_info(MYSQL*) {
    return kEmpty;
}
const char* STDCALL mysql_get_client_info(void) {
    return "stand-in";
}
unsigned int STDCALL mysql_get_proto_info(MYSQL*) {
    return 10;
}
MYSQL_RES* STDCALL mysql_list_dbs(MYSQL*, const char*) {
    return nullptr;
}
MYSQL_RES* STDCALL mysql_list_tables(MYSQL*, const char*) {
    return nullptr;
}
MYSQL_RES* STDCALL mysql_list_fields(MYSQL*, const char*, const char*) {
    return nullptr;
}
MYSQL_RES* STDCALL mysql_list_processes(MYSQL*) {
    return nullptr;
}
MYSQL_RES* STDCALL mysql_store_result(MYSQL*) {
    return nullptr;
}
MYSQL_RES* STDCALL mysql_use_result(MYSQL*) {
    return nullptr;
}
int STDCALL mysql_options(MYSQL*, enum mysql_option, const void*) {
    return 0;
}
void STDCALL mysql_data_seek(MYSQL_RES*, unsigned long long) {}
// There are no rows to move among, so the given offset simply comes back.
MYSQL_ROW_OFFSET STDCALL mysql_row_seek(MYSQL_RES*, MYSQL_ROW_OFFSET offset) {
    return offset;
}
MYSQL_FIELD_OFFSET STDCALL mysql_field_seek(MYSQL_RES*, MYSQL_FIELD_OFFSET offset) {
    return offset;
}
MYSQL_ROW STDCALL mysql_fetch_row(MYSQL_RES*) {
    return nullptr;
}
unsigned long* STDCALL mysql_fetch_lengths(MYSQL_RES*) {
    return nullptr;
}
MYSQL_FIELD* STDCALL mysql_fetch_field(MYSQL_RES*) {
    return nullptr;
}
// Reports a length of 0 and leaves the output buffer untouched.
unsigned long STDCALL mysql_escape_string(char*, const char*, unsigned long) {
    return 0;
}
unsigned long STDCALL mysql_real_escape_string(MYSQL*, char*, const char*, unsigned long) {
    return 0;
}
void STDCALL mysql_debug(const char*) {}
unsigned int STDCALL mysql_thread_safe(void) {
    return 1;
}

#ifndef STANDIN_WITHOUT_UNCALLED
// Returns the output buffer without writing to it.
char* STDCALL mysql_odbc_escape_string(MYSQL*, char* to, unsigned long, const char*, unsigned long,
                                       void*, char* (*)(void*, char*, unsigned long*)) {
    return to;
}
void STDCALL myodbc_remove_escape(MYSQL*, char*) {}
int STDCALL mysql_set_character_set(MYSQL*, const char*) {
    return 0;
}
#endif

} // extern "C"
