#pragma once
// The format file: the two pair selections of a job as 25 text lines, and the format entry that
// makes a new one.
#include <optional>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/outcome.h"
#include "job_checks/pair_selections.h"
#include "stages/front/file_dialog.h"
#include "stages/front/job.h"

// Line 1 to 13 the transit-natal table, 14 to 25 the transit-transit table. The report reads
// the flag of column c from the two characters at character 3c + 2 of a line.

// The note, the selection dialogs the job calls for, the check of both tables and the file
// (a write error ends the run).
Outcome<Done> format_entry(Console& console, FrontSession& session, const FileChoice& file);
