// The lock of the working directory: one holder at a time, dropped when its holder ends however
// it ends, and a waiting taker that gets it once the holder is gone; and the lock of one file.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "common/run_lock.h"
#include "tests/support/work_dir.h"

namespace {

// Reads from the pipe until the text has come or the pipe is closed; what was read.
std::string read_until(int pipe_end, const std::string& text) {
    std::string got;
    char buffer[256];
    while (got.find(text) == std::string::npos) {
        const ssize_t n = ::read(pipe_end, buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

}  // namespace

TEST(RunLock, OneHolderAtATimeAndFreeAgainWhenItIsDropped) {
    TempWorkDir dir;
    {
        const RunLock first = lock_working_directory();
        ASSERT_TRUE(first.held()) << first.refusal;
        const RunLock second = lock_working_directory();
        EXPECT_FALSE(second.held());
        EXPECT_EQ(second.refusal, run_lock_refusal);
    }
    EXPECT_TRUE(lock_working_directory().held());
}

TEST(RunLock, AHolderKilledLeavesTheDirectoryFree) {
    TempWorkDir dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const RunLock lock = lock_working_directory();
        (void)!::write(ready[1], lock.held() ? "y" : "n", 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    EXPECT_EQ(read_until(ready[0], "y"), "y");
    EXPECT_FALSE(lock_working_directory().held());
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    EXPECT_TRUE(lock_working_directory().held());
}

TEST(RunLock, AWaitingRunSaysSoAndGoesOnWhenTheHolderEnds) {
    TempWorkDir dir;
    RunLock holder = lock_working_directory();
    ASSERT_TRUE(holder.held());
    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    const pid_t waiter = ::fork();
    ASSERT_GE(waiter, 0);
    if (waiter == 0) {
        // The copy of the holder's descriptor would hold the lock for this process too.
        ::close(holder.descriptor);
        ::dup2(output[1], 1);
        Console console = standard_console();
        const RunLock lock = wait_for_working_directory(console);
        show_line(console, lock.held() ? "taken" : lock.refusal);
        std::cout.flush();
        ::_exit(0);
    }
    ::close(output[1]);
    // The waiter has said it waits, and waits while the lock is held.
    EXPECT_NE(read_until(output[0], std::string(run_lock_waiting)).find(run_lock_waiting), std::string::npos);
    EXPECT_EQ(::waitpid(waiter, nullptr, WNOHANG), 0);
    holder = RunLock{};
    EXPECT_NE(read_until(output[0], "taken").find("taken"), std::string::npos);
    int status = -1;
    ::waitpid(waiter, &status, 0);
    ::close(output[0]);
    EXPECT_EQ(status, 0);
}

// The lock of a file: made when missing, one holder at a time whichever descriptor asks, a taker
// that waits while it is held and gets it once it is let go, but gives up when told, and a lock
// that goes with a killed holder.
TEST(FileLock, OneHolderATakerThatWaitsButNotForEverAndNoneLeftByAKilledHolder) {
    TempWorkDir dir;
    const std::chrono::milliseconds none{0};
    FileLock first = lock_file("YEAR.LCK", none);
    ASSERT_TRUE(first.held()) << first.refusal;
    EXPECT_TRUE(std::filesystem::exists("YEAR.LCK"));
    const auto start = std::chrono::steady_clock::now();
    const FileLock second = lock_file("YEAR.LCK", std::chrono::milliseconds(80));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(second.held());
    EXPECT_EQ(second.outcome, FileLockWait::timed_out);
    EXPECT_EQ(second.refusal, "another run has held the lock file YEAR.LCK for too long");
    EXPECT_GE(waited, std::chrono::milliseconds(80));
    EXPECT_LT(waited, std::chrono::seconds(10));

    std::thread letting_go([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        first = FileLock{};
    });
    const FileLock waiting = lock_file("YEAR.LCK", std::chrono::seconds(30));
    letting_go.join();
    EXPECT_TRUE(waiting.held()) << waiting.refusal;
    EXPECT_EQ(lock_file("no/such/folder.LCK", none).refusal,
              "the lock file no/such/folder.LCK cannot be made: No such file or directory");

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const FileLock lock = lock_file("OTHER.LCK", none);
        (void)!::write(ready[1], lock.held() ? "y" : "n", 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    EXPECT_EQ(read_until(ready[0], "y"), "y");
    EXPECT_FALSE(lock_file("OTHER.LCK", none).held());
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    EXPECT_TRUE(lock_file("OTHER.LCK", none).held());
}
