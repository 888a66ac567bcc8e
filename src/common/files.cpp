/*
 * Reads and writes files in several ways: fixed-length records through stdio, whole files and text
 * lines, durable replacement, and shipped files served from memory. Failures come back as false or
 * an empty optional, not as messages. A replacement goes through start, write and finish: the
 * bytes collect in a temporary, which is flushed to disk and then renamed over the target, so a
 * reader finds the old content or the new. The shipped-file readers share one process-wide store
 * pointer, set by a scope object, and go to disk directly while it is null.
 */
#include "common/files.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<RecordFile> open_record_file(const std::string& name, int record_length,
                                           RecordAccess access) {
    std::FILE* f = nullptr;
    switch (access) {
        case RecordAccess::read_only:
            f = std::fopen(name.c_str(), "rb");
            break;
        case RecordAccess::read_write:
            // Update mode is tried first because "w+b" empties an existing file; the fallback
            // creates a missing one.
            f = std::fopen(name.c_str(), "r+b");
            if (!f) f = std::fopen(name.c_str(), "w+b");
            break;
        case RecordAccess::create:
            f = std::fopen(name.c_str(), "w+b");
            break;
    }
    if (!f) return std::nullopt;
    RecordFile file;
    file.name = name;
    file.record_length = record_length;
    file.handle.reset(f);
    return file;
}

bool read_record(RecordFile& file, long n, uint8_t* record) {
    const std::size_t length = static_cast<std::size_t>(file.record_length);
    // Clearing first means that after a failed or short read the bytes not read are zero, not left
    // over from an earlier record.
    std::memset(record, 0, length);
    if (n < 1) return false;
    // Records count from 1, so record 3 of length 128 starts at byte 256. Seeking each time also
    // meets the C rule that a stream open for update needs repositioning between a write and a
    // read.
    if (std::fseek(file.handle.get(), (n - 1) * file.record_length, SEEK_SET) != 0) return false;
    return std::fread(record, 1, length, file.handle.get()) == length;
}

bool write_record(RecordFile& file, long n, const uint8_t* record) {
    const std::size_t length = static_cast<std::size_t>(file.record_length);
    bool ok = n >= 1 && std::fseek(file.handle.get(), (n - 1) * file.record_length, SEEK_SET) == 0 &&
              std::fwrite(record, 1, length, file.handle.get()) == length;
    // The flag stays set, so a caller may ignore single results and still learn of the failure
    // from close_record_file.
    if (!ok) file.write_failed = true;
    return ok;
}

long record_count(RecordFile& file) {
    if (std::fseek(file.handle.get(), 0, SEEK_END) != 0) return 0;
    // The division drops an incomplete last record: 300 bytes at length 128 count as 2.
    return std::ftell(file.handle.get()) / file.record_length;
}

bool close_record_file(RecordFile& file) {
    if (!file.handle) return !file.write_failed;
    const bool flushed = std::fflush(file.handle.get()) == 0;
    // fwrite may have left data in the buffer, so a full disk can first show in the flush or here.
    // The handle is released so that its owner does not close the stream a second time.
    const bool closed = std::fclose(file.handle.release()) == 0;
    return flushed && closed && !file.write_failed;
}

namespace {

// The size of a regular file; nothing when name is none or its size cannot be read.
std::optional<std::uintmax_t> regular_file_size(const std::string& name) {
    std::error_code error;
    const auto status = std::filesystem::status(name, error);
    if (error || !std::filesystem::is_regular_file(status)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(name, error);
    if (error) return std::nullopt;
    return size;
}

}  // namespace

bool file_present(const std::string& name) {
    const std::optional<std::uintmax_t> size = regular_file_size(name);
    return size && *size > 0;
}

bool exists_removing_empty(const std::string& name) {
    const std::optional<std::uintmax_t> size = regular_file_size(name);
    if (size && *size == 0) {
        std::error_code error;
        std::filesystem::remove(name, error);
    }
    // The answer rests on the size taken before the removal, so an empty file counts as absent
    // even if it could not be removed.
    return size && *size > 0;
}

bool delete_file(const std::string& name) {
    std::error_code error;
    return std::filesystem::remove(name, error) && !error;
}

// By default this signal ends the process; when it is ignored, a write beyond the limit fails with
// an error that the writing functions can report.
void treat_file_size_limit_as_full_disk() { std::signal(SIGXFSZ, SIG_IGN); }

// The data and what reading them back needs (the length): the times of the file can wait.
bool sync_descriptor(int descriptor) {
    while (::fdatasync(descriptor) != 0)
        if (errno != EINTR) return false;
    return true;
}

namespace {

std::string directory_of(const std::string& name) {
    const std::string parent = std::filesystem::path(name).parent_path().string();
    // A bare file name has an empty parent path, which cannot be opened; its directory is the
    // current one.
    return parent.empty() ? "." : parent;
}

// Writes all the bytes, resuming after a short write.
bool write_all(int descriptor, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that returns 0 counts as a failure, since retrying it could loop forever.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A file opened for reading can be flushed as well: the flush covers every write to it.
bool sync_file(const std::string& name) {
    const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool synced = sync_descriptor(descriptor);
    // The close stands first in the condition so that it runs even when the flush failed.
    return ::close(descriptor) == 0 && synced;
}

}  // namespace

bool sync_directory_of(const std::string& name) {
    const int descriptor = ::open(directory_of(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return false;
    // A rename changes the directory, not the file, so the directory needs its own flush for the
    // new name to survive a crash. An interrupted call is repeated; another error ends the loop
    // with synced false.
    bool synced = true;
    while (synced && ::fsync(descriptor) != 0) synced = errno == EINTR;
    return ::close(descriptor) == 0 && synced;
}

bool is_suite_temporary(const std::string& name) {
    // Only the last path component counts: a '$' in a directory name does not make the file a
    // temporary.
    return std::filesystem::path(name).filename().string().find('$') != std::string::npos;
}

int create_exclusively(const std::string& name) {
    // Removes what an earlier run left, or a link itself and not its target; finding nothing there
    // is fine. The caller owns the returned descriptor, and -1 means failure.
    if (::unlink(name.c_str()) != 0 && errno != ENOENT) return -1;
    // With O_EXCL a link at the name fails the open instead of being followed.
    return ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

bool rename_file(const std::string& from, const std::string& to) {
    // The content must reach the disk before the new name does, or a crash could leave the name on
    // incomplete data. A false result can also come from the directory flush, after the rename has
    // taken place.
    if (!sync_file(from)) return false;
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
    return sync_directory_of(to);
}

std::optional<std::string> read_whole_file(const std::string& name) {
    const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    // The files read whole are small: one read takes each, and a second one finds the end.
    std::string bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(descriptor, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(descriptor);
            // A read error discards what was gathered, while an empty file gives an empty string,
            // so the caller can tell the two apart.
            if (n < 0) return std::nullopt;
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

std::optional<std::vector<std::string>> read_text_lines(const std::string& name) {
    std::optional<std::string> bytes = read_whole_file(name);
    if (!bytes) return std::nullopt;
    return text_lines(std::move(*bytes));
}

std::vector<std::string> text_lines(std::string text) {
    // One closing 0x1A, the DOS end-of-file mark, is dropped before splitting; otherwise it would
    // become a line of its own or part of the last one.
    if (!text.empty() && text.back() == '\x1A') text.pop_back();
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        // For an unfinished last line this passes the end and stops the loop. A final newline adds
        // no empty line: "A\r\n\nB\n" gives "A", "" and "B".
        start = end + 1;
    }
    return lines;
}

std::string crlf_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

namespace {

// The file that replacing name replaces: the one an operator's link at name leads to, so the
// link keeps working; otherwise name itself (a missing file, a link at a suite temporary, a link
// that leads nowhere or to something other than a file).
std::string replaced_file(const std::string& name) {
    std::error_code error;
    if (is_suite_temporary(name) || !std::filesystem::is_symlink(std::filesystem::symlink_status(name, error)))
        return name;
    if (!std::filesystem::is_regular_file(std::filesystem::status(name, error)) || error) return name;
    // Renaming onto a link would replace the link itself, so the resolved path is used as the
    // target.
    const std::filesystem::path target = std::filesystem::canonical(name, error);
    return error ? name : target.string();
}

}  // namespace

void start_replacement(FileReplacement& r, const std::string& name, const std::string& temporary_name) {
    // A rename cannot cross file systems. The default temporary therefore lies beside the resolved
    // target, and the caller's own temporary name is used only when no link has moved the target
    // elsewhere.
    r.target = replaced_file(name);
    // One fixed temporary per file: a run stopped before the rename leaves it behind, and the
    // next replacement of the same file removes it and creates it anew, so stopped runs never
    // pile up temporaries.
    r.temporary = !temporary_name.empty() && r.target == name ? temporary_name
                                                                : r.target + std::string(replacement_temporary_suffix);
    r.descriptor = create_exclusively(r.temporary);
    r.ok = r.descriptor >= 0;
}

void write_replacement(FileReplacement& r, std::string_view bytes) {
    if (!r.ok) return;
    r.pending.append(bytes);
    // Small pieces gather until 64 KiB are pending, which saves system calls. After a failure ok
    // stays false, later pieces are ignored and finish_replacement reports it.
    if (r.pending.size() < 65536) return;
    r.ok = write_all(r.descriptor, r.pending);
    r.pending.clear();
}

bool finish_replacement(FileReplacement& r) {
    if (r.descriptor < 0) return false;
    if (r.ok && !r.pending.empty()) r.ok = write_all(r.descriptor, r.pending);
    r.pending.clear();
    // The order matters: the data is flushed and the descriptor closed before the rename, so a
    // failure up to there leaves the target untouched and just removes the temporary.
    bool ok = r.ok && sync_descriptor(r.descriptor);
    ok = ::close(r.descriptor) == 0 && ok;
    // Marks the replacement as finished: the destructor then does nothing, and a second finish
    // returns false.
    r.descriptor = -1;
    ok = ok && std::rename(r.temporary.c_str(), r.target.c_str()) == 0;
    r.ok = false;
    if (!ok) {
        ::unlink(r.temporary.c_str());
        return false;
    }
    // False here means the new content is in place but its directory entry may not survive a
    // crash.
    return sync_directory_of(r.target);
}

FileReplacement::~FileReplacement() {
    // Reached with an open descriptor when a replacement was started but not finished, for example
    // because of an exception; the temporary goes and the target keeps its old content.
    if (descriptor < 0) return;
    ::close(descriptor);
    ::unlink(temporary.c_str());
}

bool replace_file(const std::string& name, const std::string& bytes, const std::string& temporary_name) {
    FileReplacement replacement;
    // No check is needed between the steps: a failed start makes the write do nothing and the
    // finish return false.
    start_replacement(replacement, name, temporary_name);
    write_replacement(replacement, bytes);
    return finish_replacement(replacement);
}

bool read_file_pieces(const std::string& name, long long from, long long to,
                      const std::function<void(std::string_view)>& piece) {
    const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    std::string buffer(65536, '\0');
    long long at = from;
    bool ok = true;
    // The range excludes to, and a negative to means up to the end of the file. From 0 to 100000
    // the pieces are at most 65536 and then 34464 bytes; an empty range succeeds without a call.
    while (to < 0 || at < to) {
        const std::size_t wanted = to < 0 ? buffer.size()
                                          : static_cast<std::size_t>(std::min<long long>(to - at, static_cast<long long>(buffer.size())));
        const ssize_t n = ::pread(descriptor, buffer.data(), wanted, static_cast<off_t>(at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Reaching the end is success only when no end was given; a file shorter than to is a
            // failure.
            ok = n == 0 && to < 0;
            break;
        }
        at += n;
        // The view is valid only during the call, because the next read overwrites the buffer.
        piece(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    }
    ::close(descriptor);
    return ok;
}

bool append_to_file(const std::string& name, const std::string& bytes) {
    FileHandle f(std::fopen(name.c_str(), "ab"));
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
    // The stdio buffer must go to the system first, since the sync below covers only what the
    // system already holds.
    ok = std::fflush(f.get()) == 0 && ok;
    ok = ok && sync_descriptor(::fileno(f.get()));
    return std::fclose(f.release()) == 0 && ok;
}

namespace {

// The store of the run under way; set only by ShippedFileScope.
ShippedFileStore* installed_shipped_files = nullptr;

// The installed store's copy of a shipped file, read from disk the first time it is asked for.
const std::optional<std::string>& stored_shipped_file(const std::string& name) {
    auto found = installed_shipped_files->files.find(name);
    if (found == installed_shipped_files->files.end())
        found = installed_shipped_files->files.emplace(name, read_whole_file(name)).first;
    return found->second;
}

}  // namespace

// Remembering the previous store lets scopes nest, provided they end in reverse order. The store
// must outlive its scope, as only its address is kept.
ShippedFileScope::ShippedFileScope(ShippedFileStore& store) : previous(installed_shipped_files) {
    installed_shipped_files = &store;
}

ShippedFileScope::~ShippedFileScope() { installed_shipped_files = previous; }

std::optional<std::size_t> shipped_file_size(const std::string& name) {
    if (!installed_shipped_files) {
        struct stat status {};
        if (::stat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
        return static_cast<std::size_t>(status.st_size);
    }
    const std::optional<std::string>& bytes = stored_shipped_file(name);
    if (!bytes) return std::nullopt;
    return bytes->size();
}

std::optional<std::size_t> read_shipped_bytes(const std::string& name, std::size_t offset,
                                              std::size_t length, uint8_t* into) {
    if (!installed_shipped_files) {
        const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) return std::nullopt;
        ssize_t n = 0;
        do {
            n = ::pread(descriptor, into, length, static_cast<off_t>(offset));
        } while (n < 0 && errno == EINTR);
        ::close(descriptor);
        if (n < 0) return std::nullopt;
        return static_cast<std::size_t>(n);
    }
    const std::optional<std::string>& bytes = stored_shipped_file(name);
    if (!bytes) return std::nullopt;
    // Matches pread, which returns 0 at or past the end, and keeps the subtraction below from
    // wrapping. With 100 bytes, offset 90 and length 20 give a count of 10.
    if (offset >= bytes->size()) return 0;
    const std::size_t count = std::min(length, bytes->size() - offset);
    std::memcpy(into, bytes->data() + offset, count);
    return count;
}
