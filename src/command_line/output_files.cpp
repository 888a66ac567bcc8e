#include "command_line/output_files.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "atlas/atlas.h"
#include "common/files.h"
#include "common/printer.h"
#include "formats/ephemeris_mode.h"
#include "formats/event_journal.h"
#include "formats/file_names.h"
#include "formats/print_mark.h"
#include "formats/ephemeris_cache.h"
#include "formats/working_directory_files.h"

namespace command_line {

namespace {

namespace fs = std::filesystem;

constexpr int fifo_reader_wait_seconds = 10;
constexpr useconds_t fifo_reader_wait_step_us = 50000;
constexpr int fifo_reader_wait_tries = fifo_reader_wait_seconds * 1000000 / static_cast<int>(fifo_reader_wait_step_us);
constexpr std::size_t piece_size = 65536;

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// A write to a pipe or FIFO whose reader has gone fails with EPIPE instead of ending QXJOB by
// its signal, while the scope lasts.
struct BrokenPipeAsError {
    struct sigaction previous {};
    BrokenPipeAsError() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGPIPE, &ignore, &previous);
    }
    ~BrokenPipeAsError() { ::sigaction(SIGPIPE, &previous, nullptr); }
    BrokenPipeAsError(const BrokenPipeAsError&) = delete;
    BrokenPipeAsError& operator=(const BrokenPipeAsError&) = delete;
};

std::string reason_of(int error) { return std::strerror(error); }

bool write_all(int descriptor, std::string_view bytes, int& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The same file as one the suite keeps in the working directory (a hard link, a link to it,
// another path to the directory): the device and inode of each such file there.
bool is_a_working_directory_file(const struct stat& target) {
    std::error_code error;
    for (fs::directory_iterator entry(".", error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!is_suite_file_name(name)) continue;
        struct stat kept {};
        if (::stat(entry->path().c_str(), &kept) == 0 && kept.st_dev == target.st_dev && kept.st_ino == target.st_ino)
            return true;
    }
    return false;
}

std::string kept_by_suite(const std::string& name) {
    return "is " + name + ", a file the suite keeps in its working directory; name another file";
}

Outcome<OutputTarget> checked_file(const fs::path& resolved, const struct stat* existing) {
    std::error_code error;
    const fs::path working = fs::canonical(fs::current_path(error), error);
    const std::string name = resolved.filename().string();
    if (!error && resolved.parent_path() == working && is_suite_file_name(name)) return failure(kept_by_suite(name));
    // The year files of the machine's ephemeris cache are the suite's too, wherever it is.
    if (const Outcome<std::string> cache = year_file_folder(); cache && !cache->empty()) {
        const fs::path folder = fs::weakly_canonical(fs::path(*cache), error);
        if (!error && resolved.parent_path() == folder && is_suite_file_name(name))
            return failure("is " + name + ", a file of the ephemeris cache " + *cache + "; name another file");
    }
    if (existing && is_a_working_directory_file(*existing))
        return failure("is a file the suite keeps in its working directory; name another file");
    return OutputTarget{OutputKind::file, resolved.string()};
}

// A temporary of its own beside the file replaced: the file's name with a random part, created
// exclusively, so it never is a file somebody keeps there. Its name, with the descriptor open.
std::string own_temporary(const fs::path& target, int& descriptor) {
    std::string base = target.filename().string();
    // Room for the rest of the name within the 255 bytes a name may have.
    if (base.size() > 200) base.resize(200);
    std::string name = (target.parent_path() / ("." + base + ".qxjob-XXXXXX")).string();
    descriptor = ::mkstemp(name.data());
    return descriptor < 0 ? std::string() : name;
}

// The permissions a replaced file keeps, or those a new file gets from the umask.
mode_t permissions_for(const fs::path& target) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// A spool of the run's own: a file of the temporary folder, unnamed once open.
int spool_descriptor() {
    std::error_code error;
    const fs::path folder = fs::temp_directory_path(error);
    if (error) {
        errno = error.value();
        return -1;
    }
    std::string name = (folder / "qxjob-spool-XXXXXX").string();
    const int descriptor = ::mkstemp(name.data());
    if (descriptor >= 0) ::unlink(name.c_str());
    return descriptor;
}

// A stream opened for writing: its descriptor, or the reason.
Outcome<int> open_stream(const OutputTarget& target) {
    // Without O_NONBLOCK opening a FIFO nobody reads would wait for ever: a reader started along
    // with QXJOB is waited for a while instead. No O_CREAT, no O_TRUNC: nothing is replaced.
    int descriptor = -1;
    for (int tries = 0; tries < fifo_reader_wait_tries; ++tries) {
        descriptor = ::open(target.path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (descriptor >= 0 || errno != ENXIO) break;
        ::usleep(fifo_reader_wait_step_us);
    }
    if (descriptor < 0)
        return failure(errno == ENXIO ? "nothing read from it within " + std::to_string(fifo_reader_wait_seconds) + " seconds"
                                      : reason_of(errno));
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !(S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode))) {
        ::close(descriptor);
        return failure("it is no longer a device or a FIFO");
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

// The spool's bytes, piece by piece, to the stream or to standard output.
Outcome<Done> deliver_spool(const OutputWriter& w) {
    const BrokenPipeAsError broken_pipe;
    const bool standard_output = w.target.kind == OutputKind::standard_output;
    const Outcome<int> opened = standard_output ? Outcome<int>(-1) : open_stream(w.target);
    if (!opened) return failure(opened.message);
    const int stream = *opened;
    std::string failed;
    std::string piece(piece_size, '\0');
    off_t offset = 0;
    int error = 0;
    for (;;) {
        const ssize_t n = ::pread(w.descriptor, piece.data(), piece.size(), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            failed = "its spool file cannot be read: " + reason_of(errno);
            break;
        }
        if (n == 0) break;
        offset += n;
        const std::string_view bytes(piece.data(), static_cast<std::size_t>(n));
        if (standard_output) {
            w.standard_output->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!*w.standard_output) break;
        } else if (!write_all(stream, bytes, error)) {
            failed = reason_of(error);
            break;
        }
    }
    if (standard_output) {
        w.standard_output->flush();
        if (!*w.standard_output) return failure("standard output cannot be written");
    } else if (::close(stream) != 0 && failed.empty()) {
        failed = reason_of(errno);
    }
    if (!failed.empty()) return failure(failed);
    return done();
}

// The file's temporary flushed and renamed over it.
Outcome<Done> replace_by_temporary(OutputWriter& w) {
    int error = w.error;
    bool ok = error == 0;
    ok = ok && (sync_descriptor(w.descriptor) || (error = errno, false));
    ok = (::close(w.descriptor) == 0 || (error = errno, false)) && ok;
    w.descriptor = -1;
    ok = ok && (std::rename(w.temporary.c_str(), w.target.path.c_str()) == 0 || (error = errno, false));
    if (!ok) ::unlink(w.temporary.c_str());
    w.temporary.clear();
    if (!ok) return failure(reason_of(error));
    if (!sync_directory_of(w.target.path)) return failure("its folder cannot be flushed to the disk");
    return done();
}

void write_pending(OutputWriter& w) {
    if (w.error == 0 && !w.pending.empty()) write_all(w.descriptor, w.pending, w.error);
    w.pending.clear();
}

}  // namespace

bool is_suite_file_name(std::string_view name) {
    const std::string typed = upper(name);
    if (typed.find('$') != std::string::npos) return true;
    // A file the suite keeps beside one of its own under a longer name ("1985PART.EPH.BAD", a
    // lock or a temporary) is one of its own too.
    for (std::size_t dot = typed.rfind('.'); dot != std::string::npos && dot > 0; dot = typed.rfind('.', dot - 1))
        if (dot + 1 < typed.size() && is_suite_file_name(std::string_view(typed).substr(0, dot))) return true;
    std::vector<std::string> kept = {job_control_file_name, printer_file_name, print_mark_file,
                                     event_journal_file_name, std::string(ephemeris_mode_file),
                                     std::string(ephemeris_cache_file),
                                     aspect_file_name, title_file_name, std::string(atlas::working_file_name)};
    for (const std::string& prepared : prepared_directory_files()) kept.push_back(prepared);
    for (const std::string& file : kept)
        if (typed == upper(file)) return true;
    // Year files and planet tables, delineation files, natal data, chart and format files, files
    // set aside as damaged and the temporaries of replacements.
    for (const std::string& extension :
         {std::string(classic_year_extension), std::string(precise_year_extension), std::string(delineation_extension),
          std::string(natal_extension), std::string(chart_extension), std::string(format_extension),
          std::string(damaged_file_suffix), upper(replacement_temporary_suffix)})
        if (typed.size() > extension.size() && typed.ends_with(extension)) return true;
    return false;
}

Outcome<OutputTarget> check_output_path(const std::string& path) {
    if (path == "-") return OutputTarget{OutputKind::standard_output, "-"};
    std::error_code error;
    const fs::path given(path);
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) {
        if (errno != ENOENT) return failure("cannot be looked at: " + reason_of(errno));
        // A new file: its folder must be there.
        const fs::path folder = fs::canonical(given.parent_path(), error);
        if (error) return failure("is in a folder that is not there");
        if (given.filename().empty() || !fs::is_directory(folder, error))
            return failure("is in a folder that is not there");
        return checked_file(folder / given.filename(), nullptr);
    }
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return failure("is a link that leads to no file");
    if (S_ISDIR(status.st_mode)) return failure("is a directory");
    if (S_ISBLK(status.st_mode)) return failure("is a block device (a disk); nothing is written to it");
    if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode)) {
        const fs::path resolved = fs::canonical(given, error);
        if (!error && resolved.parent_path() == fs::canonical(fs::current_path(error), error) &&
            is_suite_file_name(resolved.filename().string()))
            return failure(kept_by_suite(resolved.filename().string()));
        if (S_ISFIFO(status.st_mode) && is_a_working_directory_file(status))
            return failure("is a file the suite keeps in its working directory; name another file");
        return OutputTarget{OutputKind::stream, path};
    }
    if (!S_ISREG(status.st_mode)) return failure("is neither a file nor a device nor a FIFO");
    const fs::path resolved = fs::canonical(given, error);
    if (error) return failure("cannot be looked at: " + error.message());
    return checked_file(resolved, &status);
}

Outcome<Done> start_output(OutputWriter& w, const OutputTarget& target, std::ostream& standard_output) {
    w.target = target;
    w.standard_output = &standard_output;
    if (target.kind == OutputKind::file) {
        const fs::path path(target.path);
        w.temporary = own_temporary(path, w.descriptor);
        if (w.temporary.empty()) return failure("no temporary file can be made beside it: " + reason_of(errno));
        if (::fchmod(w.descriptor, permissions_for(path)) != 0) w.error = errno;
        return done();
    }
    w.descriptor = spool_descriptor();
    if (w.descriptor < 0)
        return failure("no spool file can be made for it in the temporary folder: " + reason_of(errno));
    return done();
}

void write_output_piece(OutputWriter& w, std::string_view bytes) {
    if (w.descriptor < 0 || w.error != 0) return;
    w.pending.append(bytes);
    if (w.pending.size() >= piece_size) write_pending(w);
}

Outcome<Done> finish_output(OutputWriter& w) {
    if (w.descriptor < 0) return failure("it was not started");
    write_pending(w);
    if (w.target.kind == OutputKind::file) return replace_by_temporary(w);
    Outcome<Done> delivered = w.error != 0 ? Outcome<Done>(failure("its spool file cannot be written: " +
                                                                   reason_of(w.error)))
                                           : deliver_spool(w);
    ::close(w.descriptor);
    w.descriptor = -1;
    return delivered;
}

OutputWriter::~OutputWriter() {
    if (descriptor >= 0) ::close(descriptor);
    if (!temporary.empty()) ::unlink(temporary.c_str());
}

Outcome<Done> write_output(const OutputTarget& target, const std::string& bytes, std::ostream& standard_output) {
    OutputWriter writer;
    if (Outcome<Done> started = start_output(writer, target, standard_output); !started) return started;
    write_output_piece(writer, bytes);
    return finish_output(writer);
}

}  // namespace command_line
