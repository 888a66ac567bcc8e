#pragma once
// The jobs the page runs. Each runs in a working directory of its own under the runs' folder,
// prepared by QXSETUP and run by QXJOB with the form's options, the pair selections as a format
// file and the files the page shows asked for; year files come from the machine's ephemeris
// cache, which QXJOB is given for every run (its --cache), shared by the runs. Jobs at once, the
// length of a period and the time a job may take are bounded; a job over a bound is refused
// with a message instead of being started.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "common/outcome.h"
#include "formats/format_file.h"

namespace web {

// A file a run can write: the QXJOB option that asks for it and how the page gets it.
struct OutputKind {
    const char* kind;          // its name in the page's requests
    const char* option;        // "--ics"
    const char* file;          // its name in the run's results folder
    const char* content_type;
    const char* label;         // what the page calls it
    bool needs_chart;          // only for a job compared against a chart
};
const std::vector<OutputKind>& output_kinds();
const OutputKind* output_kind(const std::string& kind);
// The kinds this QXJOB writes: those whose option it takes (its option names), the PDF of the
// printed pages only where it was built with it.
std::vector<const OutputKind*> available_outputs(const std::vector<std::string>& option_names, bool pages_pdf_built);

struct RunSettings {
    std::string qxjob;
    std::string qxsetup;
    std::string runs_root;            // the runs' working directories are made here
    std::string cache;                // the ephemeris cache: the year files shared by the runs
    std::vector<const OutputKind*> outputs;
    int jobs_at_once = 2;
    int max_days = 3700;
    int job_seconds = 600;
    std::size_t kept_runs = 24;       // finished runs whose files stay for the page
};

enum class RunState { running, done, failed };

struct JobRun {
    std::string id;
    std::string directory;
    std::string download_stem;                // "SMITH-1985": the downloads' names
    std::chrono::sys_days from{}, to{};
    std::vector<const OutputKind*> outputs;   // what this run asks for
    std::atomic<RunState> state{RunState::running};
    std::atomic<bool> running_job{false};     // QXJOB has started (after the preparation)
    std::chrono::steady_clock::time_point started{}, finished{};
    mutable std::mutex mutex;                 // guards message
    std::string message;                      // a failed run's: what the stages said
};

struct RunBoard {
    RunSettings settings;
    std::mutex mutex;  // guards runs and running
    std::map<std::string, std::shared_ptr<JobRun>> runs;
    int running = 0;                     // runs whose thread has not ended
    std::condition_variable all_ended;   // told whenever a run's thread ends
    std::atomic<bool> stopping{false};
};

// A job beyond the bound of jobs at once; nothing when it may start.
std::optional<std::string> admission_refusal(int running, int jobs_at_once);
// The days from one date to another, both counted; nothing for a date that is no M/D/YYYY
// (blanks before the numbers allowed, as the job keeps its dates: " 3/ 5/1985").
std::optional<long> period_days(const std::string& from, const std::string& to);
// A period longer than max_days; nothing when it is within the bound.
std::optional<std::string> period_refusal(long days, int max_days);

// What QXJOB said, without the days and years the stages showed while they went on: its last
// lines that say something (the stages' message of a run that stopped).
std::string stages_message(const std::string& said);

struct RunRequest {
    std::vector<std::string> job_arguments;  // the checked form's options, as QXJOB takes them
    PairSelections pairs;
    bool has_chart = false;
    std::string download_stem;
    std::string from, to;                    // the period's dates, as checked
};
// The run's id once it started, or why it did not start.
Outcome<std::string> start_run(RunBoard& board, const RunRequest& request);

std::shared_ptr<JobRun> find_run(RunBoard& board, const std::string& id);
// The run's state for the page: "state", "progress" {"text", "done", "total"} while it runs,
// "message" when it failed, "seconds", and "outputs" [{"kind", "label", "file"}] once done.
nlohmann::json run_status(const RunSettings& settings, const JobRun& run);
std::string output_path(const JobRun& run, const OutputKind& kind);

// Ends the runs still going (their programs are killed) and waits for their threads.
void stop_runs(RunBoard& board);

}  // namespace web
