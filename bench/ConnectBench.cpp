// Opening and closing a database with SQLOpen and SQLClose against a private MariaDB server,
// beside the client library's bare calls, over TCP on 127.0.0.1 and over the Unix socket.
// SQLOpen's client library calls run off the window thread; the bare calls run on it. After the
// Google Benchmark cases, an interleaved comparison gives the median of many rounds of each
// (--rounds=N, default 2000). Start a server first:
//   scripts/mariadb-server.sh start /tmp/dbs-bench
//   DBS_TEST_SERVER_ENV=/tmp/dbs-bench/server.env build/bench/connect_bench
//   scripts/mariadb-server.sh stop /tmp/dbs-bench
#include "clientlib/mysql.h"
#include "sql/OffWindowThread.h"
#include "sql/OpenClose.h"
#include "tests/support/TestServer.h"
#include "ui/qt/progress/WindowMessageLoop.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

using namespace dbs;

namespace {

test::TestServer server;

// 0: TCP on 127.0.0.1; 1: "localhost", the Unix socket.
const char* HostOf(int way) {
    return way == 0 ? "127.0.0.1" : "localhost";
}

// SQLOpen and SQLClose on a record; the error text when the open failed.
std::optional<std::string> OpenAndClose(TSQL& record, const char* host) {
    std::string msg;
    if (SQLOpen(record, host, server.user, server.password, server.database, server.port, msg) != 0)
        return msg;
    benchmark::DoNotOptimize(SQLClose(record));
    return std::nullopt;
}

// The calls that SQLOpen and SQLClose make, bare on this thread: the handle's options, connect,
// the six character-set statements, host information, two selections of the database, close.
std::optional<std::string> BareOpenAndClose(const char* host) {
    static const char* const kStatements[] = {
        "SET NAMES cp1250",
        "SET CHARACTER SET cp1250",
        "SET CHARACTER_SET_CLIENT=cp1250",
        "SET CHARACTER_SET_CONNECTION=cp1250",
        "SET CHARACTER_SET_RESULTS=cp1250",
        "SET COLLATION_CONNECTION=cp1250_general_ci",
    };
    const TSQLTimeouts timeouts;
    MYSQL* connection = dbs::mysql_init(nullptr);
    dbs::mysql_options(connection, MYSQL_SET_CHARSET_NAME, "cp1250");
    dbs::mysql_options(connection, MYSQL_OPT_CONNECT_TIMEOUT, &timeouts.ConnectSeconds);
    dbs::mysql_options(connection, MYSQL_OPT_READ_TIMEOUT, &timeouts.ReadSeconds);
    dbs::mysql_options(connection, MYSQL_OPT_WRITE_TIMEOUT, &timeouts.WriteSeconds);
    std::optional<std::string> error;
    if (dbs::mysql_real_connect(connection, host, server.user.c_str(), server.password.c_str(),
                                server.database.c_str(), static_cast<unsigned int>(server.port),
                                nullptr, 0) == nullptr) {
        error = dbs::mysql_error(connection);
    } else {
        for (const char* statement : kStatements)
            benchmark::DoNotOptimize(dbs::mysql_query(connection, statement));
        benchmark::DoNotOptimize(dbs::mysql_get_host_info(connection));
        for (int i = 0; i < 2; ++i) {
            if (dbs::mysql_select_db(connection, server.database.c_str()) != 0)
                error = dbs::mysql_error(connection);
        }
    }
    dbs::mysql_close(connection);
    return error;
}

void SQLOpenAndClose(benchmark::State& state) {
    auto record = std::make_unique<TSQL>();
    for (auto _ : state) {
        if (const auto error = OpenAndClose(*record, HostOf(static_cast<int>(state.range(0))))) {
            state.SkipWithError(error->c_str());
            break;
        }
    }
}

void BareCalls(benchmark::State& state) {
    for (auto _ : state) {
        if (const auto error = BareOpenAndClose(HostOf(static_cast<int>(state.range(0))))) {
            state.SkipWithError(error->c_str());
            break;
        }
    }
}

// One hand-over of empty work to the client library's thread and back: what an open pays on
// top of its calls.
void HandOver(benchmark::State& state) {
    class Nothing final : public ClientCall {
    public:
        void Run() override {}
    };
    const TSQL record;
    for (auto _ : state)
        benchmark::DoNotOptimize(RunOffWindowThread(record, std::make_shared<Nothing>(), false));
}

BENCHMARK(HandOver)->Unit(benchmark::kMicrosecond);
BENCHMARK(SQLOpenAndClose)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareCalls)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

using Clock = std::chrono::steady_clock;

template <typename Work> double Microseconds(Work&& work) {
    const auto start = Clock::now();
    if (const std::optional<std::string> error = work()) {
        std::fprintf(stderr, "%s\n", error->c_str());
        std::exit(1);
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Rounds of one SQLOpen + SQLClose and one run of the bare calls, their order alternating, so
// that both see the same server and machine load.
void CompareInterleaved(int rounds) {
    std::printf("\nInterleaved comparison, %d rounds each (median):\n", rounds);
    for (const int way : {0, 1}) {
        auto record = std::make_unique<TSQL>();
        const char* host = HostOf(way);
        std::vector<double> layer, bare;
        for (int round = 0; round < rounds; ++round) {
            const auto viaLayer = [&] {
                layer.push_back(Microseconds([&] { return OpenAndClose(*record, host); }));
            };
            const auto direct = [&] {
                bare.push_back(Microseconds([&] { return BareOpenAndClose(host); }));
            };
            if (round % 2 == 0) {
                viaLayer();
                direct();
            } else {
                direct();
                viaLayer();
            }
        }
        const double layerMedian = Median(layer);
        const double bareMedian = Median(bare);
        std::printf("  %-9s SQLOpen+SQLClose %8.1f us   bare calls %8.1f us   %+5.1f %%\n", host,
                    layerMedian, bareMedian, (layerMedian / bareMedian - 1) * 100);
    }
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 2000;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::atoi(argv[i] + 9);
    }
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
    // As in the program: the window thread has an event loop, which waits for the calls that
    // run off it.
    QCoreApplication application(argc, argv);
    InstallWindowMessageLoop();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (rounds > 0)
        CompareInterleaved(rounds);
    FreeClientLibrary();
    return 0;
}
