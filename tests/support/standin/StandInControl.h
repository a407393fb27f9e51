#pragma once
// Reaching the control functions of the stand-in client library while it is the loaded client
// library: STANDIN(StandInFailCalls)("mysql_real_connect", -1, 1045, "Access denied").

#include "clientlib/mysql.h"
#include "platform/DynamicLibrary.h"
#include "tests/support/standin/StandIn.h"

#include <gtest/gtest.h>

namespace dbs::test {

inline void* StandInSymbol(const char* name) {
    void* symbol = LibrarySymbol(ClientLibraryHandle, name);
    EXPECT_NE(symbol, nullptr) << name << ": the stand-in is not the loaded client library";
    return symbol;
}

} // namespace dbs::test

#define STANDIN(name) (*reinterpret_cast<decltype(&name)>(::dbs::test::StandInSymbol(#name)))
