#pragma once
// The checks that can stop a job, run before anything of the job is printed: its format file
// can be read, the delineation files it can print from pass their check, and the planet tables
// are sound and reach every year whose ephemeris the job may compute. A job
// that passes them is stopped later only by a write error or a file changed while it runs.
#include <optional>
#include <string>

#include "common/console.h"
#include "common/stage_runner.h"
#include "formats/job_control_file.h"

// The transfer that ends the run, with its message, or nothing when the job can go on. The
// year files are looked for in year_folder (the ephemeris cache, or "" for the working
// directory).
std::optional<Transfer> check_job_inputs(const JobRecord& job, const std::string& year_folder, Console& console);
