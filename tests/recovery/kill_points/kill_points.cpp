// A preloaded library for the recovery tests only: it counts the operations of a run that change
// a regular file (opening for writing, writes, flushes, closes, truncations, renames and
// deletions) and kills the process with SIGKILL just before the operation numbered
// QX_KILL_AT, so the test can stop the suite at an exact, repeatable point. With QX_KILL_LOG
// set, every counted operation is appended to that file as "number kind file" before it runs.
// The suite itself never reads these variables; only the test sets them for its child process.
//
// A preloaded library can keep its count nowhere but in the process, so this file holds the one
// counter of the run; it is the only state of its kind, and it lives in the test's child only.
#include <cerrno>
#include <cstdio>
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

void count_operation(const char* kind, const char* file) {
    const int saved_errno = errno;
    const long number = ++operations_so_far;
    log_operation(number, kind, file);
    const char* kill_at = std::getenv("QX_KILL_AT");
    if (kill_at && std::strtol(kill_at, nullptr, 10) == number) syscall(SYS_kill, getpid(), SIGKILL);
    errno = saved_errno;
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

bool counts_descriptor(int fd, const char* kind) {
    char name[512];
    if (!regular_file(fd, name, sizeof name)) return false;
    count_operation(kind, name);
    return true;
}

bool open_for_writing(int fd) {
    const int flags = static_cast<int>(syscall(SYS_fcntl, fd, F_GETFL));
    return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
}

// Flushing or closing a stream opened for reading changes no file.
void count_stream(FILE* stream, const char* kind) {
    if (stream && open_for_writing(fileno(stream))) counts_descriptor(fileno(stream), kind);
}

bool opens_for_writing(const char* mode) {
    return mode && (std::strchr(mode, 'w') || std::strchr(mode, 'a'));
}

}  // namespace

extern "C" {

FILE* fopen(const char* path, const char* mode) {
    if (opens_for_writing(mode)) count_operation("open", path);
    return next_definition<FILE* (*)(const char*, const char*)>("fopen")(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    if (opens_for_writing(mode)) count_operation("open", path);
    return next_definition<FILE* (*)(const char*, const char*)>("fopen64")(path, mode);
}

size_t fwrite(const void* data, size_t size, size_t count, FILE* stream) {
    count_stream(stream, "fwrite");
    return next_definition<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite")(data, size, count, stream);
}

int fputs(const char* text, FILE* stream) {
    count_stream(stream, "fwrite");
    return next_definition<int (*)(const char*, FILE*)>("fputs")(text, stream);
}

int fputc(int c, FILE* stream) {
    count_stream(stream, "fwrite");
    return next_definition<int (*)(int, FILE*)>("fputc")(c, stream);
}

int putc(int c, FILE* stream) {
    count_stream(stream, "fwrite");
    return next_definition<int (*)(int, FILE*)>("putc")(c, stream);
}

int fflush(FILE* stream) {
    count_stream(stream, "flush");
    return next_definition<int (*)(FILE*)>("fflush")(stream);
}

int fclose(FILE* stream) {
    count_stream(stream, "close");
    return next_definition<int (*)(FILE*)>("fclose")(stream);
}

ssize_t write(int fd, const void* data, size_t size) {
    counts_descriptor(fd, "write");
    return next_definition<ssize_t (*)(int, const void*, size_t)>("write")(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    counts_descriptor(fd, "pwrite");
    return next_definition<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite")(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
    counts_descriptor(fd, "pwrite");
    return next_definition<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64")(fd, data, size, offset);
}

int ftruncate(int fd, off_t length) noexcept {
    counts_descriptor(fd, "truncate");
    return next_definition<int (*)(int, off_t)>("ftruncate")(fd, length);
}

int rename(const char* from, const char* to) noexcept {
    char both[1024];
    std::snprintf(both, sizeof both, "%s>%s", from, to);
    count_operation("rename", both);
    return next_definition<int (*)(const char*, const char*)>("rename")(from, to);
}

int remove(const char* path) noexcept {
    count_operation("delete", path);
    return next_definition<int (*)(const char*)>("remove")(path);
}

int unlink(const char* path) noexcept {
    count_operation("delete", path);
    return next_definition<int (*)(const char*)>("unlink")(path);
}

int unlinkat(int dir, const char* path, int flags) noexcept {
    count_operation("delete", path);
    return next_definition<int (*)(int, const char*, int)>("unlinkat")(dir, path, flags);
}

}  // extern "C"
