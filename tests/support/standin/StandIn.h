#pragma once
// Control interface of the stand-in client library that the tests build
// (tests/support/standin). The library exports the mysql_* entry points of the MySQL C API
// and these functions; a test reaches them through the handle of the loaded library.

#ifdef __cplusplus
extern "C" {
#endif

// Calls of the named entry point since the library was loaded or last reset.
int StandInCallCount(const char* entryPoint);
// Forgets every count and switch and every recorded call.
void StandInReset(void);

// Switches for what a server cannot be made to do on demand.

// The next count calls of entryPoint (mysql_real_connect or mysql_select_db) fail with error
// and text, which mysql_errno and mysql_error then report; count < 0: every call.
void StandInFailCalls(const char* entryPoint, int count, unsigned int error, const char* text);
// mysql_query fails for every statement that contains text.
void StandInFailQueriesContaining(const char* text);
// entryPoint (mysql_close or mysql_free_result) throws instead of returning, as a library
// that fails inside a call that reports nothing.
void StandInThrowFrom(const char* entryPoint);
// What mysql_get_host_info returns from now on.
void StandInSetHostInfo(const char* text);

// Records.

// Handles that mysql_init made and mysql_close has not released yet, and the most at once.
int StandInOpenHandles(void);
int StandInMostOpenHandles(void);
// mysql_real_connect calls on a handle that had one before.
int StandInReusedHandles(void);
// The arguments of the latest mysql_real_connect: host|user|password|db|port|socket, each
// text in brackets, a null pointer as "null".
const char* StandInLastConnect(void);
// The statements that mysql_query got, each followed by a line feed.
const char* StandInQueries(void);

#ifdef __cplusplus
}
#endif
