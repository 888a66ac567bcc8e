/*
 * Lets an interrupted job's output be removed by remembering how long the printer file was before
 * the job printed. mark_job_start stores that size with a fingerprint of the job control file,
 * cut_back_to_mark shortens the printer file to it while the fingerprint still matches, and
 * drop_mark deletes the mark. The mark must therefore be written before the job's first page.
 */
#include "formats/print_mark.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/files.h"
#include "common/printer.h"
#include "formats/file_names.h"

namespace {


struct Mark {
    long long printer_size = 0;
    std::string job_control;  // the fingerprint lines of the job control file
};

// Nothing when the job control file is missing.
std::optional<std::string> job_control_fingerprint() {
    const std::optional<std::string> bytes = read_whole_file(job_control_file_name);
    if (!bytes) return std::nullopt;
    uint64_t hash = 14695981039346656037ull;
    // The unsigned char keeps bytes above 127 from being sign-extended into the hash; the product
    // wraps modulo 2^64 by design of FNV-1a.
    for (unsigned char c : *bytes) hash = (hash ^ c) * 1099511628211ull;
    char text[64];
    // These are the mark file's last two lines exactly as stored, so a mark is matched by plain
    // string comparison.
    std::snprintf(text, sizeof text, "%zu\r\n%016" PRIx64 "\r\n", bytes->size(), hash);
    return std::string(text);
}

std::optional<Mark> read_mark() {
    const std::optional<std::vector<std::string>> lines = read_text_lines(print_mark_file);
    if (!lines || lines->size() != 3) return std::nullopt;
    Mark mark;
    char* end = nullptr;
    errno = 0;
    mark.printer_size = std::strtoll((*lines)[0].c_str(), &end, 10);
    // Overflow shows only in errno, hence the reset above. The end pointer refuses a line without
    // digits or with anything after them; a refused mark counts as none.
    if (errno != 0 || end == (*lines)[0].c_str() || *end != '\0' || mark.printer_size < 0) return std::nullopt;
    mark.job_control = crlf_text({(*lines)[1], (*lines)[2]});
    return mark;
}

bool write_mark(long long printer_size, const std::string& fingerprint) {
    return replace_file(print_mark_file, std::to_string(printer_size) + "\r\n" + fingerprint);
}

// The printer file's size; 0 when it is missing; nothing when it is not a plain file (a device
// has no size to come back to).
std::optional<long long> printer_size() {
    struct stat status {};
    if (::stat(printer_file_name, &status) != 0) return errno == ENOENT ? std::optional<long long>(0) : std::nullopt;
    if (!S_ISREG(status.st_mode)) return std::nullopt;
    return static_cast<long long>(status.st_size);
}

bool cut_printer_file(long long size) {
    const int descriptor = ::open(printer_file_name, O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    bool ok = ::ftruncate(descriptor, static_cast<off_t>(size)) == 0;
    ok = ok && sync_descriptor(descriptor);
    // The close stands first in the condition so that the descriptor is released even when cutting
    // or syncing failed.
    return ::close(descriptor) == 0 && ok;
}

}  // namespace

bool mark_job_start() {
    const std::optional<std::string> fingerprint = job_control_fingerprint();
    if (!fingerprint) return true;  // no job to mark; the interpreter says so itself
    const std::optional<Mark> mark = read_mark();
    // On a later visit the printer file may already hold pages of this job; a fresh size would
    // count them as finished work.
    if (mark && mark->job_control == *fingerprint) return true;
    const std::optional<long long> size = printer_size();
    // Without a plain file there is nothing to cut back later, so the job may print unmarked.
    if (!size) return true;
    return write_mark(*size, *fingerprint);
}

Outcome<Done> cut_back_to_mark() {
    const std::optional<std::string> fingerprint = job_control_fingerprint();
    const std::optional<Mark> mark = read_mark();
    if (!fingerprint || !mark || mark->job_control != *fingerprint) return done();
    const std::optional<long long> size = printer_size();
    if (!size || *size == mark->printer_size) return done();
    // Cutting to a larger size would pad the file with zero bytes. With a mark of 5000 and a file
    // of 1200 bytes, the mark becomes 1200 instead.
    if (*size < mark->printer_size) {
        if (write_mark(*size, *fingerprint)) return done();
        return failure(std::string("The print mark ") + print_mark_file +
                       " cannot be written; nothing was printed.");
    }
    if (cut_printer_file(mark->printer_size)) return done();
    return failure(std::string("The printer file ") + printer_file_name +
                   " cannot be cut back to the start of the interrupted job; nothing was printed.");
}

bool drop_mark() {
    // A mark already gone counts as dropped. Syncing the directory makes the deletion itself last.
    if (::unlink(print_mark_file) != 0 && errno != ENOENT) return false;
    return sync_directory_of(print_mark_file);
}
