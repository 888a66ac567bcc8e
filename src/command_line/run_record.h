#pragma once
// The run record QXJOB.$$$: what QXJOB knows of its own run while it runs, so that the same
// command repeated after an interruption is told from a new one. It holds the command's key (a
// checksum of the job's options and of every file the job is made from), the printer file's size
// before the job printed and, once the job is printed whole, the size after it and a checksum of
// the pages in between. QXJOB deletes it when the command has written every file it asked for.
//
// Lines, each ended by CR LF: "ORBWRIGHT QXJOB run 1"; the key (16 hexadecimal digits);
// "started" or "printed"; the printer file's size before; and for "printed" the size after, the
// pages' checksum (16 hexadecimal digits) and then, to the end of the file, the event journal of
// the run as it was when the job was printed, so that the record alone holds what a repeat of
// the command needs.
#include <cstdint>
#include <optional>
#include <string>

#include "command_line/job_request.h"

namespace command_line {

inline constexpr const char* run_record_file = "QXJOB.$$$";

struct RunRecord {
    uint64_t key = 0;
    bool printed = false;         // the job's pages are whole in the printer file
    long long printed_from = 0;   // the printer file's size before the job
    long long printed_to = 0;     // and after it (printed only)
    uint64_t pages_checksum = 0;  // of the bytes from printed_from to printed_to (printed only)
    long long journal_at = 0;     // where the event journal's bytes begin in the record (printed only)
};

// The key of a command, taken in the working directory before its job is entered: the options
// that make the job (not where its files go), the ephemeris mode it runs in, and the bytes of its
// natal data or chart file, its format file, the aspect table and the title file.
uint64_t command_key(const JobRequest& request);

// Nothing when there is no record or it cannot be read. Only its lines are read, not the
// journal after them.
std::optional<RunRecord> read_run_record();
// A printed record takes the event journal (formats/event_journal.h) as it is now, copied piece
// by piece.
bool write_run_record(const RunRecord& record);
// The event journal made anew from the one a printed record holds.
bool restore_journal_of_record(const RunRecord& record);
bool drop_run_record();

}  // namespace command_line
