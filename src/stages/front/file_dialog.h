#pragma once
// The file dialog of a job's input and format files: an existing file, a new file under the
// operator's name (with the overwrite confirmation), or a temporary file with a run-wide number.
// The files of each kind and their names are the job checks' (job_checks/job_files.h).
#include <string>
#include <string_view>

#include "common/console.h"
#include "formats/file_names.h"
#include "job_checks/job_files.h"
#include "stages/front/job.h"

struct FileChoice {
    std::string name;
    bool new_data = false;   // the natal data dialog or the format entry must make the file
    bool temporary = false;
    std::string stale_chart; // a chart file to delete once its natal data are written anew
};

// The prefix and the run's temporary number, which then increases by 1.
std::string next_temporary_name(FrontSession& session, FileKind kind);
FileChoice file_dialog(Console& console, FrontSession& session, FileKind kind);
