/*
 * Takes flock locks on open descriptors and hands them out in move-only owners, whose destructor
 * closes the descriptor and so drops the lock. The directory lock either refuses at once or waits
 * without limit, while the file lock tries repeatedly up to a deadline. A descriptor of -1 stands
 * for no lock, and after a failed attempt refusal says why, so callers test held() first.
 */
#include "common/run_lock.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The lock belongs to the open directory, so it is not passed to a program started from here.
RunLock open_working_directory() {
    RunLock lock;
    const int descriptor = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        lock.refusal = std::string("The working directory cannot be locked: ") + std::strerror(errno);
    lock.descriptor = descriptor;
    return lock;
}

// The argument is the flock operation: with LOCK_NB a lock held elsewhere refuses at once, without
// it the call blocks until the lock is free.
RunLock take(int how) {
    RunLock lock = open_working_directory();
    if (!lock.held()) return lock;
    int taken = 0;
    // A signal can interrupt a blocking flock; that is no refusal, so the call is repeated.
    while ((taken = ::flock(lock.descriptor, how)) != 0 && errno == EINTR) {
    }
    if (taken != 0) {
        // The reason is built before close, which may change errno.
        lock.refusal = errno == EWOULDBLOCK
                           ? std::string(run_lock_refusal)
                           : std::string("The working directory cannot be locked: ") + std::strerror(errno);
        ::close(lock.descriptor);
        lock.descriptor = -1;
    }
    return lock;
}

}  // namespace

// The source is left with -1, so its destructor does not close the descriptor and drop the lock
// just moved.
RunLock::RunLock(RunLock&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)), refusal(std::move(other.refusal)) {}

RunLock& RunLock::operator=(RunLock&& other) noexcept {
    if (this != &other) {
        // A lock already held here is dropped before the other one is taken over.
        if (descriptor >= 0) ::close(descriptor);
        descriptor = std::exchange(other.descriptor, -1);
        refusal = std::move(other.refusal);
    }
    return *this;
}

RunLock::~RunLock() {
    if (descriptor >= 0) ::close(descriptor);
}

RunLock lock_working_directory() { return take(LOCK_EX | LOCK_NB); }

RunLock wait_for_working_directory(Console& console) {
    RunLock lock = take(LOCK_EX | LOCK_NB);
    // Waiting helps only against another holder. An error such as a directory that cannot be
    // opened is returned as it is, and the refusal text tells the two apart.
    if (lock.held() || lock.refusal != run_lock_refusal) return lock;
    if (console.column != 1) show_line(console);
    show_line(console, run_lock_waiting);
    // Flushed before the blocking call, or the notice could stay in the buffer for the whole wait.
    if (console.output) console.output->flush();
    return take(LOCK_EX);
}

FileLockWait lock_descriptor(int descriptor, std::chrono::milliseconds longest_wait) {
    const auto give_up = std::chrono::steady_clock::now() + longest_wait;
    // Short steps at first, since a holder is usually done within milliseconds; longer ones
    // after, so that many waiting runs cost next to nothing.
    std::chrono::milliseconds step{1};
    // The lock is tried before the clock is looked at, so even a wait of zero makes one attempt.
    for (;;) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return FileLockWait::taken;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return FileLockWait::failed;
        const auto now = std::chrono::steady_clock::now();
        if (now >= give_up) return FileLockWait::timed_out;
        // The sleep is cut to the time left, so the last attempt falls at the deadline and not a
        // full step later.
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(step, give_up - now));
        // The steps run 1, 2, 4, 8, 16, 32 and then stay at 50 milliseconds.
        step = std::min(step * 2, std::chrono::milliseconds{50});
    }
}

FileLock::FileLock(FileLock&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)), outcome(other.outcome), refusal(std::move(other.refusal)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (descriptor >= 0) ::close(descriptor);
        descriptor = std::exchange(other.descriptor, -1);
        outcome = other.outcome;
        refusal = std::move(other.refusal);
    }
    return *this;
}

FileLock::~FileLock() {
    if (descriptor >= 0) ::close(descriptor);
}

FileLock lock_file(const std::string& name, std::chrono::milliseconds longest_wait) {
    FileLock lock;
    // Opened for reading only: the lock file's bytes are never written.
    const int descriptor = ::open(name.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        lock.refusal = "the lock file " + name + " cannot be made: " + std::strerror(errno);
        return lock;
    }
    lock.outcome = lock_descriptor(descriptor, longest_wait);
    // The descriptor goes into the owner only once the lock is taken; otherwise it is closed below
    // and held() stays false.
    if (lock.outcome == FileLockWait::taken) {
        lock.descriptor = descriptor;
        return lock;
    }
    lock.refusal = lock.outcome == FileLockWait::timed_out
                       ? "another run has held the lock file " + name + " for too long"
                       : "the lock file " + name + " cannot be locked: " + std::strerror(errno);
    ::close(descriptor);
    return lock;
}
