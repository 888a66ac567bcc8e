// A preloaded library for the recovery tests only: it counts the operations of a run that change
// a regular file (opening for writing, writes, flushes to the disk, closes, truncations, renames
// and deletions) and, at the operation numbered by the test, stops the process or makes the
// operation fail, so the test can stop the suite at an exact, repeatable point:
//   QX_KILL_AT=N    SIGKILL just before operation N;
//   QX_FAIL_AT=N    operation N fails (ENOSPC for what writes, EIO otherwise), the rest go on;
//   QX_FULL_FROM=N  from operation N on the disk is full: every write, flush and truncation
//                   fails with ENOSPC (opens, renames and deletions still work).
// With QX_KILL_LOG set, every counted operation is appended to that file as "number kind file"
// before it runs. The suite itself never reads these variables; only the test sets them for its
// child process.
//
// A preloaded library can keep its count nowhere but in the process, so this file holds the one
// counter of the run; it is the only state of its kind, and it lives in the test's child only.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <stdio_ext.h>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

long operations_so_far = 0;

template <typename F>
F next_definition(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Raw system calls, so the log and the checks never pass through the wrapped functions.
void log_operation(long number, const char* kind, const char* file) {
    const char* log = std::getenv("QX_KILL_LOG");
    if (!log) return;
    const int fd = static_cast<int>(syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_CREAT | O_APPEND, 0644));
    if (fd < 0) return;
    char line[600];
    const int length = std::snprintf(line, sizeof line, "%ld %s %s\n", number, kind, file);
    if (length > 0) syscall(SYS_write, fd, line, static_cast<size_t>(length) < sizeof line ? length : sizeof line - 1);
    syscall(SYS_close, fd);
}

long number_from(const char* variable) {
    const char* text = std::getenv(variable);
    return text ? std::strtol(text, nullptr, 10) : 0;
}

// Whether an operation of this kind fails at this number: each kind of operation is either one
// that needs room on the disk or one that does not.
bool fails(long number, bool needs_room) {
    if (number_from("QX_FAIL_AT") == number) return true;
    const long full_from = number_from("QX_FULL_FROM");
    return needs_room && full_from > 0 && number >= full_from;
}

// Counts the operation (killing the process when asked) and tells whether it is to fail; then
// errno holds the error it fails with.
bool count_operation(const char* kind, const char* file, bool needs_room) {
    const int saved_errno = errno;
    const long number = ++operations_so_far;
    log_operation(number, kind, file);
    if (number_from("QX_KILL_AT") == number) syscall(SYS_kill, getpid(), SIGKILL);
    if (fails(number, needs_room)) {
        errno = needs_room ? ENOSPC : EIO;
        return true;
    }
    errno = saved_errno;
    return false;
}

// The console and the printer of the test are its standard streams; only files count.
bool regular_file(int fd, char* name, size_t size) {
    if (fd <= 2) return false;
    struct stat status;
    if (syscall(SYS_fstat, fd, &status) != 0 || !S_ISREG(status.st_mode)) return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const long got = syscall(SYS_readlink, link, name, size - 1);
    name[got > 0 ? got : 0] = '\0';
    const char* slash = std::strrchr(name, '/');
    if (slash) std::memmove(name, slash + 1, std::strlen(slash + 1) + 1);
    return true;
}

bool open_for_writing(int fd) {
    const int flags = static_cast<int>(syscall(SYS_fcntl, fd, F_GETFL));
    return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
}

// True when the operation on a regular file is to fail. Flushing, closing or syncing a file
// opened for reading changes nothing and is not counted.
bool descriptor_fails(int fd, const char* kind, bool needs_room) {
    char name[512];
    if (!open_for_writing(fd) || !regular_file(fd, name, sizeof name)) return false;
    return count_operation(kind, name, needs_room);
}

bool stream_fails(FILE* stream, const char* kind, bool needs_room) {
    return stream && descriptor_fails(fileno(stream), kind, needs_room);
}

bool opens_for_writing(const char* mode) {
    return mode && (std::strchr(mode, 'w') || std::strchr(mode, 'a') || std::strchr(mode, '+'));
}

bool flags_for_writing(int flags) { return (flags & O_ACCMODE) != O_RDONLY || (flags & O_CREAT); }

// open and open64: the mode is there only when the flags create a file.
int counted_open(const char* which, const char* path, int flags, va_list arguments) {
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
    if (flags_for_writing(flags) && count_operation("open", path, false)) return -1;
    return next_definition<int (*)(const char*, int, ...)>(which)(path, flags, mode);
}

}  // namespace

extern "C" {

FILE* fopen(const char* path, const char* mode) {
    if (opens_for_writing(mode) && count_operation("open", path, false)) return nullptr;
    return next_definition<FILE* (*)(const char*, const char*)>("fopen")(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    if (opens_for_writing(mode) && count_operation("open", path, false)) return nullptr;
    return next_definition<FILE* (*)(const char*, const char*)>("fopen64")(path, mode);
}

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const int fd = counted_open("open", path, flags, arguments);
    va_end(arguments);
    return fd;
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const int fd = counted_open("open64", path, flags, arguments);
    va_end(arguments);
    return fd;
}

size_t fwrite(const void* data, size_t size, size_t count, FILE* stream) {
    if (stream_fails(stream, "fwrite", true)) return 0;
    return next_definition<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite")(data, size, count, stream);
}

size_t fwrite_unlocked(const void* data, size_t size, size_t count, FILE* stream) {
    if (stream_fails(stream, "fwrite", true)) return 0;
    return next_definition<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite_unlocked")(data, size, count, stream);
}

int fputs(const char* text, FILE* stream) {
    if (stream_fails(stream, "fwrite", true)) return EOF;
    return next_definition<int (*)(const char*, FILE*)>("fputs")(text, stream);
}

int fputc(int c, FILE* stream) {
    if (stream_fails(stream, "fwrite", true)) return EOF;
    return next_definition<int (*)(int, FILE*)>("fputc")(c, stream);
}

int putc(int c, FILE* stream) {
    if (stream_fails(stream, "fwrite", true)) return EOF;
    return next_definition<int (*)(int, FILE*)>("putc")(c, stream);
}

// A flush or close that fails loses what the stream still held, as a failed write does.
int fflush(FILE* stream) {
    if (stream_fails(stream, "flush", true)) {
        __fpurge(stream);
        return EOF;
    }
    return next_definition<int (*)(FILE*)>("fflush")(stream);
}

int fclose(FILE* stream) {
    if (stream_fails(stream, "close", true)) {
        __fpurge(stream);
        next_definition<int (*)(FILE*)>("fclose")(stream);
        errno = ENOSPC;
        return EOF;
    }
    return next_definition<int (*)(FILE*)>("fclose")(stream);
}

int close(int fd) {
    if (descriptor_fails(fd, "close", false)) {
        next_definition<int (*)(int)>("close")(fd);
        errno = EIO;
        return -1;
    }
    return next_definition<int (*)(int)>("close")(fd);
}

ssize_t write(int fd, const void* data, size_t size) {
    if (descriptor_fails(fd, "write", true)) return -1;
    return next_definition<ssize_t (*)(int, const void*, size_t)>("write")(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    if (descriptor_fails(fd, "pwrite", true)) return -1;
    return next_definition<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite")(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
    if (descriptor_fails(fd, "pwrite", true)) return -1;
    return next_definition<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64")(fd, data, size, offset);
}

int fsync(int fd) {
    if (descriptor_fails(fd, "sync", true)) return -1;
    return next_definition<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd) {
    if (descriptor_fails(fd, "sync", true)) return -1;
    return next_definition<int (*)(int)>("fdatasync")(fd);
}

int ftruncate(int fd, off_t length) noexcept {
    if (descriptor_fails(fd, "truncate", true)) return -1;
    return next_definition<int (*)(int, off_t)>("ftruncate")(fd, length);
}

int rename(const char* from, const char* to) noexcept {
    char both[1024];
    std::snprintf(both, sizeof both, "%s>%s", from, to);
    if (count_operation("rename", both, false)) return -1;
    return next_definition<int (*)(const char*, const char*)>("rename")(from, to);
}

int remove(const char* path) noexcept {
    if (count_operation("delete", path, false)) return -1;
    return next_definition<int (*)(const char*)>("remove")(path);
}

int unlink(const char* path) noexcept {
    if (count_operation("delete", path, false)) return -1;
    return next_definition<int (*)(const char*)>("unlink")(path);
}

int unlinkat(int dir, const char* path, int flags) noexcept {
    if (count_operation("delete", path, false)) return -1;
    return next_definition<int (*)(int, const char*, int)>("unlinkat")(dir, path, flags);
}

}  // extern "C"
