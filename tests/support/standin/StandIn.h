#pragma once
// Control interface of the stand-in client library that the tests build
// (tests/support/standin). The library exports the mysql_* entry points of the MySQL C API
// and these functions; a test reaches them through the handle of the loaded library.

#ifdef __cplusplus
extern "C" {
#endif

// Calls of the named entry point since the library was loaded or last reset.
int StandInCallCount(const char* entryPoint);
// Forgets every count.
void StandInReset(void);

#ifdef __cplusplus
}
#endif
