#pragma once
// The operation log of a run under the kill-point library, and the kill points chosen from it.
#include <filesystem>
#include <string>
#include <vector>

struct FileOperation {
    long number = 0;
    std::string kind;  // open, fwrite, flush, close, write, pwrite, truncate, rename, delete
    std::string file;  // for a rename "from>to"
};

std::vector<FileOperation> read_operation_log(const std::filesystem::path& log);

// The number of the last operation of job entry on the job control file: the close after the
// last job was appended. Kill points after it come after the operator's part of the run.
long job_entry_end(const std::vector<FileOperation>& operations);

// What the suite was doing at an operation, for the summary: "job entry", "chart", "year file
// initialisation", "ephemeris fill", "report page", "job control file rewrite",
// "temporary file deletion", "other".
std::string activity_of(const FileOperation& operation, long entry_end);

// Every operation but the buffered writes to the printer file, and about write_samples of those
// spread evenly over the run (the disk changes only when the buffer is flushed, so neighbouring
// printer writes are nearly always the same kill point).
std::vector<long> chosen_kill_points(const std::vector<FileOperation>& operations, int write_samples);
