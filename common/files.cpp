/*
 * File access for the suite in three forms: numbered fixed-length records, whole files, and byte
 * ranges of shipped files. A record file goes from open_record_file through reads and writes that
 * seek for themselves to close_record_file, which reports any write that failed on the way.
 * Shipped files are read straight from disk, or out of a store while a ShippedFileScope has one
 * installed.
 */
#include "common/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

std::optional<RecordFile> open_record_file(const std::string& name, int record_length,
                                           RecordAccess access) {
    std::FILE* f = nullptr;
    switch (access) {
        case RecordAccess::read_only:
            f = std::fopen(name.c_str(), "rb");
            break;
        case RecordAccess::read_write:
            // Opening for update comes first because it keeps the contents; "w+b" would empty an
            // existing file and is here to create a new one.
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
    // Clearing first means a record cut short by the end of the file comes back as its bytes
    // followed by zeros, along with false. load_day_map ignores the result and relies on those
    // zeros.
    std::memset(record, 0, length);
    if (n < 1) return false;
    if (std::fseek(file.handle.get(), (n - 1) * file.record_length, SEEK_SET) != 0) return false;
    return std::fread(record, 1, length, file.handle.get()) == length;
}

bool write_record(RecordFile& file, long n, const uint8_t* record) {
    const std::size_t length = static_cast<std::size_t>(file.record_length);
    // Record 3 of a file with 24-byte records starts at byte 48. The seek also lets reads and
    // writes alternate on one stream, which C requires between the two.
    bool ok = n >= 1 && std::fseek(file.handle.get(), (n - 1) * file.record_length, SEEK_SET) == 0 &&
              std::fwrite(record, 1, length, file.handle.get()) == length;
    // The mark stays set, so a caller may skip the result of single writes and still learn of a
    // failure from close_record_file.
    if (!ok) file.write_failed = true;
    return ok;
}

long record_count(RecordFile& file) {
    if (std::fseek(file.handle.get(), 0, SEEK_END) != 0) return 0;
    // A trailing piece of a record is not counted: 50 bytes with 24-byte records give 2.
    return std::ftell(file.handle.get()) / file.record_length;
}

bool close_record_file(RecordFile& file) {
    if (!file.handle) return !file.write_failed;
    // Writes are buffered, so a full disk may show only here. The handle is released into fclose
    // so that its owner does not close it a second time.
    const bool flushed = std::fflush(file.handle.get()) == 0;
    const bool closed = std::fclose(file.handle.release()) == 0;
    return flushed && closed && !file.write_failed;
}

bool file_exists(const std::string& name) {
    std::error_code error;
    const auto status = std::filesystem::status(name, error);
    if (error || !std::filesystem::is_regular_file(status)) return false;
    // Asking about an empty file deletes it and answers false, so callers treat a file that was
    // created but not filled as absent.
    if (std::filesystem::file_size(name, error) == 0 && !error) {
        std::filesystem::remove(name, error);
        return false;
    }
    return !error;
}

bool delete_file(const std::string& name) {
    std::error_code error;
    // A file that was not there also gives false, though nothing went wrong.
    return std::filesystem::remove(name, error) && !error;
}

bool rename_file(const std::string& from, const std::string& to) {
    // An existing file under the new name is replaced, which replace_file depends on.
    return std::rename(from.c_str(), to.c_str()) == 0;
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
            // A read error drops what was gathered so far, so a caller gets the whole file or no
            // value; an empty file gives an empty string.
            if (n < 0) return std::nullopt;
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

std::optional<std::vector<std::string>> read_text_lines(const std::string& name) {
    std::optional<std::string> bytes = read_whole_file(name);
    if (!bytes) return std::nullopt;
    std::string& text = *bytes;
    // One end-of-file mark (Ctrl-Z) is dropped before splitting; left in, it would become a line
    // of its own after the last line end.
    if (!text.empty() && text.back() == '\x1A') text.pop_back();
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) end = text.size();
        std::string line = text.substr(start, end - start);
        // Lines may end in CR LF or in LF alone. The last one needs no line end: "a\r\nb" gives
        // two lines, and "a\r\n" gives one.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::string crlf_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

bool replace_file(const std::string& name, const std::string& bytes) {
    // One fixed temporary per file: a run stopped before the rename leaves it behind, and the
    // next replacement of the same file writes over it and renames it away, so stopped runs never
    // pile up temporaries.
    const std::string temporary = name + std::string(replacement_temporary_suffix);
    {
        FileHandle f(std::fopen(temporary.c_str(), "wb"));
        if (!f) return false;
        bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
        // The call stands before "&& ok" so that the flush, and the close after it, still run when
        // the write has failed. The old file stays untouched until the rename.
        ok = std::fflush(f.get()) == 0 && ok;
        ok = std::fclose(f.release()) == 0 && ok;
        if (!ok) {
            delete_file(temporary);
            return false;
        }
    }
    if (!rename_file(temporary, name)) {
        delete_file(temporary);
        return false;
    }
    return true;
}

bool append_to_file(const std::string& name, const std::string& bytes) {
    FileHandle f(std::fopen(name.c_str(), "ab"));
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
    ok = std::fflush(f.get()) == 0 && ok;
    return std::fclose(f.release()) == 0 && ok;
}

namespace {

// The store of the run under way; set only by ShippedFileScope.
ShippedFileStore* installed_shipped_files = nullptr;

}  // namespace

// Scopes may nest: each remembers the store it displaced and puts it back at its end. Only a
// pointer is kept, so the store has to outlive its scope.
ShippedFileScope::ShippedFileScope(ShippedFileStore& store) : previous(installed_shipped_files) {
    installed_shipped_files = &store;
}

ShippedFileScope::~ShippedFileScope() { installed_shipped_files = previous; }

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
    auto found = installed_shipped_files->files.find(name);
    if (found == installed_shipped_files->files.end())
        found = installed_shipped_files->files.emplace(name, read_whole_file(name)).first;
    const std::optional<std::string>& bytes = found->second;
    if (!bytes) return std::nullopt;
    // Without this test the unsigned subtraction below would wrap for an offset past the end. A
    // range that runs over the end is cut: 24 bytes asked for at offset 100 of 110 give 10.
    if (offset >= bytes->size()) return 0;
    const std::size_t count = std::min(length, bytes->size() - offset);
    std::memcpy(into, bytes->data() + offset, count);
    return count;
}
