#pragma once
// The print mark: the printer file's size when the job first in the job control file began, kept
// in the file LPT1.$$$ with a fingerprint (length and checksum) of the job control file it was
// taken for. A job leaves the job control file only after its last page is on the disk, so
// while the job control file is as the mark saw it, everything past the mark in the printer file
// is the unfinished job's own. A run that takes up the jobs again cuts the printer file back to
// the mark, and the job prints from its beginning on a fresh page: each job's pages stand in the
// printer file once, whole, whatever stopped a run.
//
// The mark is a file of its own so that the job control file keeps its 26 lines per job.
// Lines of LPT1.$$$, each ended by CR LF: the printer file's size in bytes; the job control
// file's size in bytes; its checksum (64-bit FNV-1a, 16 hexadecimal digits).
#include <string>

#include "common/outcome.h"

inline constexpr const char* print_mark_file = "LPT1.$$$";

// Before a job can print (the job interpreter, on every visit): keeps a mark taken for the job
// control file as it is; otherwise marks the printer file's present size. False when the mark
// cannot be written; the job must not print then.
bool mark_job_start();
// At the start of a run that takes up waiting jobs: cuts the printer file back to a mark taken
// for the job control file as it is. A printer file already shorter (the operator took it away)
// moves the mark to its end. A failure gives the console message.
Outcome<Done> cut_back_to_mark();
// When the job control file is made anew or deleted: the mark belongs to no job any more.
bool drop_mark();
