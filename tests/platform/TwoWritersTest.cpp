// Two instances of the program saving one file at the same moment both keep their keys.

#include "platform/Cp1250Literal.h"
#include "platform/ProfileFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>
#include <iostream>
#include <pthread.h>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace dbs;
using namespace dbs::test;

namespace {

constexpr int kRounds = 300;

// A barrier that the processes forked after its creation share.
class SharedBarrier {
public:
    explicit SharedBarrier(unsigned count) {
        // Memory mapped with MAP_SHARED stays common to parent and child after fork; an ordinary
        // object would be copied, and each process would wait at its own barrier forever.
        void* memory = ::mmap(nullptr, sizeof(pthread_barrier_t), PROT_READ | PROT_WRITE,
                              MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        EXPECT_NE(memory, MAP_FAILED);
        barrier_ = static_cast<pthread_barrier_t*>(memory);
        pthread_barrierattr_t attributes;
        pthread_barrierattr_init(&attributes);
        // A barrier serves the threads of one process by default; this attribute lets two
        // processes meet at it.
        pthread_barrierattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
        pthread_barrier_init(barrier_, &attributes, count);
        pthread_barrierattr_destroy(&attributes);
    }
    ~SharedBarrier() {
        pthread_barrier_destroy(barrier_);
        ::munmap(barrier_, sizeof(pthread_barrier_t));
    }
    void Wait() { pthread_barrier_wait(barrier_); }

private:
    pthread_barrier_t* barrier_ = nullptr;
};

} // namespace

TEST(TwoWriters, BothKeepTheirKeysInEveryRound) {
    TempFolder folder;
    const std::string path = folder.file("DB.ini");
    WriteBytes(path, std::string("[Databáze]\r\nHost=db\r\n"_cp));
    SharedBarrier barrier(2);
    // Each round both processes set their own key to the round's number at the same moment;
    // after the round the file must hold both.
    const auto writer = [&](const std::string& key) {
        int failures = 0;
        for (int round = 1; round <= kRounds; ++round) {
            // Releases both processes together, and holds the other one back until the host has
            // read the last round's result.
            barrier.Wait();
            if (ProfileWrite(path, "Databáze"_cp, key, std::to_string(round)) != 0)
                ++failures;
            // Both writes must be over before the host reads, or it could find User still at the
            // previous round and count a loss that is none.
            barrier.Wait();
            if (key == "Host" &&
                (ProfileRead(path, "Databáze"_cp, "Host") != std::to_string(round) ||
                 ProfileRead(path, "Databáze"_cp, "User") != std::to_string(round)))
                ++failures;
        }
        // An exit status keeps only 8 bits: 256 failures would come out as 0, a success. The cap
        // keeps the count from wrapping.
        return std::min(failures, 250);
    };
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    // The child leaves by _exit, so the temporary folder and the barrier are destroyed once, by
    // the parent.
    if (other == 0)
        ::_exit(writer("User"));
    const int lost = writer("Host");
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    ASSERT_TRUE(WIFEXITED(status));
    std::cout << "rounds with a lost or failed write: " << lost << " of " << kRounds << " (host), "
              << WEXITSTATUS(status) << " (user)\n";
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string last = std::to_string(kRounds);
    // User is added below Host once and then replaced in place, so 300 rounds still leave three
    // lines.
    EXPECT_EQ(ReadBytes(path), "[Databáze]\r\nHost="_cp + last + "\r\nUser=" + last + "\r\n");
}
