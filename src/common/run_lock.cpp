#include "common/run_lock.h"

#include <cerrno>
#include <cstring>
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

RunLock take(int how) {
    RunLock lock = open_working_directory();
    if (!lock.held()) return lock;
    int taken = 0;
    while ((taken = ::flock(lock.descriptor, how)) != 0 && errno == EINTR) {
    }
    if (taken != 0) {
        lock.refusal = errno == EWOULDBLOCK
                           ? std::string(run_lock_refusal)
                           : std::string("The working directory cannot be locked: ") + std::strerror(errno);
        ::close(lock.descriptor);
        lock.descriptor = -1;
    }
    return lock;
}

}  // namespace

RunLock::RunLock(RunLock&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)), refusal(std::move(other.refusal)) {}

RunLock& RunLock::operator=(RunLock&& other) noexcept {
    if (this != &other) {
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
    if (lock.held() || lock.refusal != run_lock_refusal) return lock;
    if (console.column != 1) show_line(console);
    show_line(console, run_lock_waiting);
    if (console.output) console.output->flush();
    return take(LOCK_EX);
}
