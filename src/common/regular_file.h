#pragma once
// A file named by the operator's path (outside the working directory, or a link into it) is read
// only when it is a regular file no longer than its format allows. It is opened without waiting
// (a FIFO without a writer does not hang the run) and looked at through the open descriptor
// before a byte of it is read, so a device such as /dev/zero is never read at all.
#include <cstddef>
#include <string>

enum class RegularFileStatus { read, absent, unreadable, not_regular, too_long };

struct RegularFileRead {
    RegularFileStatus status = RegularFileStatus::unreadable;
    std::string bytes;  // the whole file when status is read
};

// At most max_bytes are read; a longer file is too_long and nothing of it is returned.
RegularFileRead read_regular_file(const std::string& path, std::size_t max_bytes);
