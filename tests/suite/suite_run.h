#pragma once
// Whole runs of the suite: a working directory prepared as the operator's setup command prepares
// it, the dialog answers of one or more jobs as a script, and a run of the real stages from job
// entry until job entry meets the end of the script at its banner.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/stage_runner.h"
#include "stages/stage_table.h"

// Planet tables, the compiled delineation files and the default ASPECT.DAT in the working
// directory. Returns the number of delineation files written (32 when all went well).
int prepare_work_dir();

// Birth data as typed at the ten items of the natal dialog; the review is left with C.
struct NatalAnswers {
    std::string name = "John Smith";
    std::string date = "6/14/1984";
    std::string time = "10:30";
    std::string am_pm = "pm";
    std::string zone = "edt";
    std::string house_system = "1";
    std::string place = "Boston, Mass.";
    std::string latitude = "42n22";
    std::string longitude = "71w04";
    std::string zodiac = "t";
};

// How a job names a file: one already on disk, a new one saved under a name, or a temporary one.
enum class FileUse { existing, saved, temporary };

struct JobAnswers {
    bool compare = true;  // menu 2; false is a global job (menu 1)
    FileUse input = FileUse::temporary;
    std::string input_name;  // for existing and saved
    NatalAnswers natal;      // for saved and temporary
    bool wheel = false;
    bool ingresses = true;
    bool transit_transit = false;
    FileUse format = FileUse::temporary;  // saved and temporary keep the default selections
    std::string format_name;
    std::string starting = "3/1/1985";
    std::string ending = "3/31/1985";
    std::string zone = "est";
    std::string zone_hours;  // typed after a zone the system does not know (hours west)
    std::string interpretations = "y";  // as typed: "" takes the default (yes)
    bool precession = false;
    // Answers typed at the job review before its C: "e", an item number and the item's answers.
    std::vector<std::string> review_edits;
};

// The answer lines of one job, from the menu to the C that leaves the job review.
std::vector<std::string> job_answer_lines(const JobAnswers& job);
// The whole script of a run: the banner key, each job, "Another?" after each, and the RETURN
// for the printer.
std::string dialog_script(const std::vector<JobAnswers>& jobs);

struct SuiteRun {
    int status = -1;
    std::vector<StageName> visited;
    std::string console;
};

// Runs the real stages from QXFRONT with the script as console input. When at_first_report is
// given, the run stops before the report stage first starts, calls it (to look at the files of
// that moment), and goes on from the report stage with the same block and console.
SuiteRun run_suite_script(const std::string& script,
                          const std::function<void()>& at_first_report = {});
SuiteRun run_jobs(const std::vector<JobAnswers>& jobs);

// Counts the occurrences of text.
int count_of(const std::string& text, const std::string& part);
int visits_of(const SuiteRun& run, StageName stage);
