/*
 * Reads a whole file through a single descriptor: open, check kind and size, then read to the end.
 * The result starts as unreadable, so the returns that set no status report a failure, and bytes
 * is filled only at the last step.
 */
#include "common/regular_file.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor on each of the many return paths.
struct Descriptor {
    int value = -1;
    ~Descriptor() {
        if (value >= 0) ::close(value);
    }
};

}  // namespace

RegularFileRead read_regular_file(const std::string& path, std::size_t max_bytes) {
    RegularFileRead result;
    Descriptor file;
    // O_NONBLOCK: opening a FIFO without a writer returns at once instead of waiting for one.
    file.value = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file.value < 0) {
        // ENOTDIR means that a leading part of the path is no directory, so the file cannot exist
        // either.
        result.status = errno == ENOENT || errno == ENOTDIR ? RegularFileStatus::absent : RegularFileStatus::unreadable;
        return result;
    }
    struct stat status {};
    if (::fstat(file.value, &status) != 0) return result;
    if (!S_ISREG(status.st_mode)) {
        result.status = RegularFileStatus::not_regular;
        return result;
    }
    if (static_cast<unsigned long long>(status.st_size) > max_bytes) {
        result.status = RegularFileStatus::too_long;
        return result;
    }
    // One byte more than allowed shows a file that grew after the look.
    std::string bytes(max_bytes + 1, '\0');
    std::size_t done = 0;
    // read may deliver less than asked, so it is repeated until end of file or a full buffer. With
    // max_bytes 10 the buffer holds 11: a 10-byte file ends with done at 10, a longer one reaches
    // 11 and is refused.
    while (done < bytes.size()) {
        const ssize_t n = ::read(file.value, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return result;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done > max_bytes) {
        result.status = RegularFileStatus::too_long;
        return result;
    }
    bytes.resize(done);
    result.status = RegularFileStatus::read;
    result.bytes = std::move(bytes);
    return result;
}
