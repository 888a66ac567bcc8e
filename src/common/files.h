#pragma once
// Record files, the existence tests, text files and whole-file replacement, all by plain names in
// the working directory.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// A random-access file of fixed-length records numbered from 1, without header.
struct RecordFile {
    std::string name;
    int record_length = 0;
    FileHandle handle;
    bool write_failed = false;
};

enum class RecordAccess { read_only, read_write, create };

// Opens name; read_write creates a missing file, create replaces any existing one.
std::optional<RecordFile> open_record_file(const std::string& name, int record_length,
                                           RecordAccess access);
// Fills record with the bytes of record n; a record past the end (or the part past the end)
// reads as zero bytes. Returns false when any of the record lay past the end.
bool read_record(RecordFile& file, long n, uint8_t* record);
bool write_record(RecordFile& file, long n, const uint8_t* record);
// Whole records in the file.
long record_count(RecordFile& file);
// Flushes and closes; false when a write or the close failed.
bool close_record_file(RecordFile& file);

// A file-size limit makes writes fail as on a full disk, with the program's own message, instead
// of ending the program by its signal. Every program calls it first.
void treat_file_size_limit_as_full_disk();

// Whether name is a regular file that is not empty; nothing is changed.
bool file_present(const std::string& name);
// The existence test of the stages and of job entry: absent or empty means absent, and an empty
// file found is deleted, so that none is left behind for a later test to meet.
bool exists_removing_empty(const std::string& name);
bool delete_file(const std::string& name);
// Renames, replacing any file of the new name. The file is flushed to the disk before and its
// directory after, so a power loss leaves either name, each with whole contents.
bool rename_file(const std::string& from, const std::string& to);
// Flushes what was written through the descriptor to the disk; false on an error.
bool sync_descriptor(int descriptor);
// Flushes the directory that holds name, so a rename, creation or deletion there lasts.
bool sync_directory_of(const std::string& name);

// The suite's own temporaries ("D$A$T$A$.NAT", "F$O$R$M$.1", "$$$$$$$$.$$$", the printer
// mark): every name with a "$", which no name typed by the operator holds. A symbolic link at one
// of them is never followed; it is replaced or removed like a file.
bool is_suite_temporary(const std::string& name);
// Creates name for writing, exclusively: whatever stood there (a stopped run's leftover, a
// symbolic link) is removed first, never what a link leads to, and the new file is never opened
// through a link. The descriptor, or -1 on an error.
int create_exclusively(const std::string& name);

// Lines of a text file, read with CR LF or LF line ends; a trailing Ctrl-Z is ignored.
std::optional<std::vector<std::string>> read_text_lines(const std::string& name);
// The same lines of a text already read.
std::vector<std::string> text_lines(std::string text);
std::optional<std::string> read_whole_file(const std::string& name);
// The text of lines, each ended by CR LF.
std::string crlf_text(const std::vector<std::string>& lines);
// Writes the bytes under a temporary name beside the file and renames it over name, so the old
// file stays whole until the new one is complete; the new file is flushed to the disk before the
// rename and the directory after it, so a power loss leaves the old file or the new one. When
// name is the operator's symbolic link to a file (a shared aspect table, say), the file it leads
// to is replaced and the link stays; at a suite temporary the link itself is replaced. The
// temporary is created exclusively; `temporary` names it instead of the name followed by the
// suffix below. False on any write, flush, close or rename error.
bool replace_file(const std::string& name, const std::string& bytes, const std::string& temporary = {});
// The same replacement written piece by piece, for a file too long to build in memory first:
// started (the temporary created), written, then finished (flushed and renamed over the file).
// One dropped unfinished removes its temporary and leaves the old file as it was.
struct FileReplacement {
    int descriptor = -1;
    std::string target;
    std::string temporary;
    std::string pending;  // written to the temporary in pieces of 64 KB
    bool ok = false;
    FileReplacement() = default;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement();
};
void start_replacement(FileReplacement& replacement, const std::string& name, const std::string& temporary = {});
void write_replacement(FileReplacement& replacement, std::string_view bytes);
// False on any write, flush, close or rename error (then nothing is replaced).
bool finish_replacement(FileReplacement& replacement);
// The temporary of a replacement is the file's name followed by this suffix; one found outside a
// replacement was left by a stopped run and holds nothing of value.
inline constexpr std::string_view replacement_temporary_suffix = ".tmp";
// Appends the bytes to name (creating it) and flushes them to the disk; false on any error.
bool append_to_file(const std::string& name, const std::string& bytes);
// Hands the bytes of file name from offset `from` up to offset `to` (to its end when `to` is
// negative) to `piece`, 64 KB at a time, so a file of any length is copied in the same memory.
// False when the file cannot be read or holds fewer bytes than asked for.
bool read_file_pieces(const std::string& name, long long from, long long to,
                      const std::function<void(std::string_view)>& piece);

// Files the suite ships and never writes: the planet tables and the delineation files. While a
// store is installed (the stage runner keeps one for each run of the stages), each of them is
// read from disk once and every later read comes from memory; without one every read goes to
// the file. All of them together hold under 200 KB.
struct ShippedFileStore {
    std::map<std::string, std::optional<std::string>> files;  // by name; nothing when unreadable
};
// Installs the store for its own lifetime; the store installed before comes back afterwards.
struct ShippedFileScope {
    explicit ShippedFileScope(ShippedFileStore& store);
    ~ShippedFileScope();
    ShippedFileScope(const ShippedFileScope&) = delete;
    ShippedFileScope& operator=(const ShippedFileScope&) = delete;
    ShippedFileStore* previous;
};
// Copies up to length bytes from offset of a shipped file into `into`; returns how many the file
// held there (fewer near its end), or nothing when the file cannot be read.
std::optional<std::size_t> read_shipped_bytes(const std::string& name, std::size_t offset,
                                              std::size_t length, uint8_t* into);
// The length of a shipped file in bytes, or nothing when it cannot be read.
std::optional<std::size_t> shipped_file_size(const std::string& name);
