// Opening and closing a database with SQLOpen and SQLClose against a private MariaDB server,
// beside the client library's bare connect, select of the database and close, over TCP on
// 127.0.0.1 and over the Unix socket. Start a server first:
//   scripts/mariadb-server.sh start /tmp/dbs-bench
//   DBS_TEST_SERVER_ENV=/tmp/dbs-bench/server.env build/bench/connect_bench
//   scripts/mariadb-server.sh stop /tmp/dbs-bench
#include "clientlib/mysql.h"
#include "sql/OpenClose.h"
#include "tests/support/TestServer.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace dbs;

namespace {

test::TestServer server;

// Argument 0: TCP on 127.0.0.1; 1: "localhost", the Unix socket.
const char* Host(const benchmark::State& state) {
    return state.range(0) == 0 ? "127.0.0.1" : "localhost";
}

void SQLOpenAndClose(benchmark::State& state) {
    auto record = std::make_unique<TSQL>();
    for (auto _ : state) {
        std::string msg;
        if (SQLOpen(*record, Host(state), server.user, server.password, server.database,
                    server.port, msg) != 0) {
            state.SkipWithError(msg.c_str());
            break;
        }
        benchmark::DoNotOptimize(SQLClose(*record));
    }
}

void BareConnectSelectClose(benchmark::State& state) {
    for (auto _ : state) {
        MYSQL* connection = dbs::mysql_init(nullptr);
        if (dbs::mysql_real_connect(
                connection, Host(state), server.user.c_str(), server.password.c_str(), nullptr,
                static_cast<unsigned int>(server.port), nullptr, 0) == nullptr ||
            dbs::mysql_select_db(connection, server.database.c_str()) != 0) {
            state.SkipWithError(dbs::mysql_error(connection));
            dbs::mysql_close(connection);
            break;
        }
        dbs::mysql_close(connection);
    }
}

BENCHMARK(SQLOpenAndClose)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareConnectSelectClose)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    const auto found = test::FindTestServer();
    if (!found) {
        std::fprintf(stderr, "DBS_TEST_SERVER_ENV names no server.env of a running server\n");
        return 1;
    }
    server = *found;
    // "localhost" reaches the server through its socket.
    ::setenv("MYSQL_UNIX_PORT", server.socket.c_str(), 1);
    if (LoadClientLibrary(nullptr) < ClientLibraryEntryPointMissing) {
        std::fprintf(stderr, "no client library\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FreeClientLibrary();
    return 0;
}
