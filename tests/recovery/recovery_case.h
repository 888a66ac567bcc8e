#pragma once
// One prepared working directory, the uninterrupted reference run of the fixture jobs in it, and
// the checks of a directory after an interrupted run was restarted.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/recovery/child_run.h"
#include "tests/recovery/kill_log.h"

// A run to interrupt: the operator's answers for its jobs, and a year file the prepared
// directory holds already, with its days 1 to prefilled_through present.
struct Scenario {
    std::string answers;
    int jobs = 0;
    int16_t prefilled_year = 0;
    int prefilled_through = 0;
};

// A natal job on a temporary chart with the wheel, a saved chart across the year end into a year
// without a file, world transits, and a second temporary chart.
Scenario multi_job_scenario();
// World transits for the last days of a year whose file then becomes complete and is renamed.
Scenario year_completion_scenario();

// Ctrl-R at the banner and RETURN for the printer.
inline constexpr const char* restart_answers = "\x12\n";

struct Reference {
    Scenario scenario;
    std::filesystem::path prepared;     // the working directory as the setup command leaves it
    std::vector<FileOperation> operations;
    long entry_end = 0;                 // last operation of job entry
    std::vector<std::string> job_outputs;
    std::map<std::string, std::string> files;  // every file the run leaves, but the printer file
    std::map<int16_t, std::string> complete_years;
    std::string problem;                // set when the reference itself could not be made
};

// Every file of dir by name, with its bytes.
std::map<std::string, std::string> files_of(const std::filesystem::path& dir);

// The data files of a prepared working directory (planet tables, the default aspect table and
// the delineation files) in dir, made when missing; false when the delineations cannot be made.
bool prepare_data_files(const std::filesystem::path& dir);

// Prepares root/prepared, runs the jobs uninterrupted in root/reference with the operation log.
Reference make_reference(const std::filesystem::path& root, const Scenario& scenario);

// A fresh copy of the prepared directory.
void prepare_case(const Reference& reference, const std::filesystem::path& dir);

// The job control file's complete jobs in dir.
int jobs_waiting(const std::filesystem::path& dir);

// Restarts with Ctrl-R until a run ends normally (at most three times). Empty when it did;
// otherwise how the last restart ended, with the end of its console.
std::string restart_until_done(const std::filesystem::path& dir, int* restarts = nullptr);

struct RecoveryCheck {
    std::vector<std::string> problems;
    std::vector<std::string> leftovers;  // files neither prepared nor left by the reference run
};

// Checks that dir holds the printer file of the first `jobs` jobs recovered (all of them when
// jobs is -1), the reference's other files byte for byte and sound year files; leftovers are
// listed apart (with fewer jobs than all, only the printer file and the year files count).
RecoveryCheck check_recovered(const Reference& reference, const std::filesystem::path& dir, int jobs = -1);

// The problems, one per line, each leftover as "left over: NAME".
std::string problem_text(const RecoveryCheck& check);

// Restarts an interrupted run until it ends normally and checks what it left (all jobs, or with
// after_entry false the jobs the job control file held); leftovers are the files the next job
// entry does not clear. Empty when all is well, else the problems.
std::string recover_and_check(const Reference& ref, const std::filesystem::path& dir, bool after_entry,
                              std::vector<std::string>& leftovers);

// The year file with only days 1 to `through` present: their bits and records, the days
// outside the year, zeros elsewhere.
std::string partial_year(const std::string& complete, int through);
