/*
 * Runs each job on a detached thread: one child program prepares a directory, a second writes the
 * report and the files asked for, and the outcome is kept for status requests. start_run counts
 * and lists the run under the board's mutex before its thread begins, and run_job hands each
 * outcome to finish, which counts it out again and drops the oldest finished runs. Status requests
 * read the run's atomics, its message under a mutex, and the growing printer file. The threads
 * hold a reference to the board, so stop_runs has to return before the board goes.
 */
#include "web/job_runs.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include <nlohmann/json.hpp>

#include "common/files.h"
#include "web/child_process.h"

namespace web {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* results_folder = "results";
constexpr const char* pairs_format_name = "PAIRS";
constexpr const char* printer_file = "LPT1.PRN";
// A preparation that takes longer than this has gone wrong.
constexpr std::chrono::seconds setup_seconds{120};

// Four draws give eight hex digits each, 32 in all; every write ends with a zero byte that the
// next one overwrites, and the last lands in text[32].
std::string new_run_id() {
    std::random_device random;
    char text[33];
    for (int n = 0; n < 4; ++n) std::snprintf(text + 8 * n, 9, "%08x", random());
    return text;
}

// The trailing %c matches only when something follows the year, so a count of 3 means the text
// ended there; "3/5/1985x" counts 4 and is refused. %d skips blanks, which lets " 3/ 5/1985"
// through.
std::optional<std::chrono::sys_days> date_of(const std::string& text) {
    int month = 0, day = 0, year = 0;
    char end = 0;
    if (std::sscanf(text.c_str(), " %d/%d/%d%c", &month, &day, &year, &end) != 3) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // Has to come before the conversion, which would quietly turn 2/30/1985 into 3/2/1985.
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days{date};
}

int year_of(std::chrono::sys_days day) { return static_cast<int>(std::chrono::year_month_day{day}.year()); }

// Either extension is enough, as in 1985ALL.PRE; a folder that cannot be looked into counts as
// holding no file instead of throwing.
bool has_complete_year_file(const std::string& folder, int year) {
    std::error_code error;
    for (const char* extension : {".PRE", ".EPH"})
        if (fs::exists(fs::path(folder) / (std::to_string(year) + "ALL" + extension), error)) return true;
    return false;
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && (text[start] == '\n' || text[start] == '\r')) ++start;
    return text.substr(start);
}

}  // namespace

std::string stages_message(const std::string& said) {
    constexpr std::size_t kept_lines = 8;
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at <= said.size()) {
        std::size_t end = said.find('\n', at);
        if (end == std::string::npos) end = said.size();
        std::string line = trimmed(said.substr(at, end - at));
        at = end + 1;
        const std::size_t text = line.find_first_not_of(' ');
        if (text == std::string::npos) continue;
        line = line.substr(text);
        // Only digits, slashes, hyphens and blanks: a line such as "12/31/1985" shows a day in
        // passing and is left out.
        const bool day_shown = line.find_first_not_of("0123456789/- ") == std::string::npos;
        const bool going_on = line.rfind("Pausing to compute", 0) == 0 || line.rfind("Initializing ephemeris file", 0) == 0 ||
                              line.rfind("Creating chart file", 0) == 0;
        if (!day_shown && !going_on) lines.push_back(line);
    }
    std::string message;
    for (std::size_t n = lines.size() > kept_lines ? lines.size() - kept_lines : 0; n < lines.size(); ++n)
        message += (message.empty() ? "" : "\n") + lines[n];
    return message;
}

namespace {

// The last day heading the report has printed so far: the date on a line of its own.
std::optional<std::chrono::sys_days> last_printed_day(const std::string& printer) {
    // Opening at the end makes tellg give the size, and at most the last 16384 bytes are read, so
    // a long report costs a status request little more than a short one.
    std::ifstream in(printer, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    const std::streamoff start = size > 16384 ? size - 16384 : 0;
    in.seekg(start);
    std::string tail(static_cast<std::size_t>(size - start), '\0');
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    std::optional<std::chrono::sys_days> last;
    std::size_t at = 0;
    while (at < tail.size()) {
        std::size_t end = tail.find('\n', at);
        // A line without its line end may still be being written; "12/3" could be the beginning of
        // "12/31/1985".
        if (end == std::string::npos) break;
        std::string line = tail.substr(at, end - at);
        at = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        const std::size_t text_start = line.find_first_not_of(' ');
        if (text_start == std::string::npos || text_start < 20) continue;
        const std::string text = line.substr(text_start);
        if (text.find_first_not_of("0123456789/") != std::string::npos) continue;
        if (const auto day = date_of(text)) last = day;
    }
    return last;
}

// Works out progress from what the job has printed, with both ends of the period counted: 3/1 to
// 3/5 is a total of 5, and a last heading of 3/3 gives 3 done.
nlohmann::json progress_of(const RunSettings& s, const JobRun& run) {
    const long total = (run.to - run.from).count() + 1;
    if (!run.running_job) return {{"text", "Preparing a working directory for the job"}, {"done", 0}, {"total", total}};
    const auto computing = [&](int year) {
        return has_complete_year_file(s.cache, year)
                   ? std::string()
                   : "Computing the ephemeris for " + std::to_string(year);
    };
    const std::optional<std::chrono::sys_days> last = last_printed_day((fs::path(run.directory) / printer_file).string());
    if (!last || *last < run.from) {
        std::string text = computing(year_of(run.from));
        return {{"text", text.empty() ? "Starting the report" : text}, {"done", 0}, {"total", total}};
    }
    const long done = std::min(total, (*last - run.from).count() + 1);
    std::string text = "Reporting the days: " + std::to_string(done) + " of " + std::to_string(total);
    // After a year's last day the next year's file is needed; if the cache lacks it, the text
    // names that computation while done keeps its value.
    if (year_of(*last + std::chrono::days{1}) != year_of(*last) && *last < run.to) {
        const std::string next = computing(year_of(*last) + 1);
        if (!next.empty()) text = next;
    }
    return {{"text", text}, {"done", done}, {"total", total}};
}

void finish(RunBoard& board, JobRun& run, RunState state, std::string message) {
    // The page names the files by their kind; where the server keeps them is its own affair.
    const std::string results = (fs::path(run.directory) / results_folder).string() + "/";
    for (std::size_t at = message.find(results); at != std::string::npos; at = message.find(results, at))
        message.erase(at, results.size());
    {
        std::lock_guard lock(run.mutex);
        run.message = message;
    }
    // Written before state: run_status reads finished without a lock once state is no longer
    // running, so storing state first would let it read the time too early.
    run.finished = Clock::now();
    run.state = state;
    // Held to the end, so stop_runs, though woken by the notice below, cannot return until the old
    // runs are cleared away.
    std::lock_guard lock(board.mutex);
    --board.running;
    // The run's thread touches nothing of the board after this.
    board.all_ended.notify_all();
    // The oldest finished runs go, with their files, once more are kept than the bound.
    std::vector<std::shared_ptr<JobRun>> finished;
    for (const auto& [id, r] : board.runs)
        if (r->state != RunState::running) finished.push_back(r);
    std::sort(finished.begin(), finished.end(), [](const auto& a, const auto& b) { return a->finished < b->finished; });
    // With 26 finished runs and 24 kept, n takes 0 and 1 and the two oldest go.
    for (std::size_t n = 0; n + board.settings.kept_runs < finished.size(); ++n) {
        std::error_code error;
        fs::remove_all(finished[n]->directory, error);
        // The list still owns the run, so its id stays valid during the erase, and a request
        // holding the run keeps it though its files are gone.
        board.runs.erase(finished[n]->id);
    }
}

// Time and stopping are asked before the signal, so a run ended for either is reported as such
// even if a signal number is set too. An empty answer means none of the three applies, and the
// callers then show the program's own words.
std::string ended_badly(const ChildEnd& end, const std::string& program, int seconds) {
    if (end.timed_out)
        return "The job took longer than " + std::to_string(seconds) + " seconds and was stopped.";
    if (end.stopped) return "The server stopped before the job was done.";
    if (end.signal != 0) return program + " ended by signal " + std::to_string(end.signal) + ".";
    return {};
}

// Each return goes through finish, without which the run would hold its place among the jobs at
// once for ever. The shared pointer keeps the run alive even after the board drops it.
void run_job(RunBoard& board, const std::shared_ptr<JobRun>& run_pointer, RunRequest request) {
    JobRun& run = *run_pointer;
    const RunSettings& s = board.settings;
    const auto stopping = [&board] { return board.stopping.load(); };
    const fs::path dir(run.directory);
    const fs::path results = dir / results_folder;
    std::error_code error;
    fs::create_directories(results, error);

    const Outcome<ChildProcess> setup =
        start_program(s.qxsetup, {run.directory}, (dir.parent_path() / (run.id + ".setup")).string());
    if (!setup) return finish(board, run, RunState::failed, setup.message);
    const ChildEnd setup_end = wait_for_program(*setup, Clock::now() + setup_seconds, stopping);
    if (setup_end.status != 0) {
        const std::string said = trimmed(read_whole_file((dir.parent_path() / (run.id + ".setup")).string()).value_or(""));
        const std::string why = ended_badly(setup_end, "QXSETUP", static_cast<int>(setup_seconds.count()));
        return finish(board, run, RunState::failed, why.empty() ? said : why);
    }
    fs::remove(dir.parent_path() / (run.id + ".setup"), error);
    const std::string format_file = (dir / (std::string(pairs_format_name) + ".FMT")).string();
    if (!write_format_file(format_file, request.pairs.transit_natal, request.pairs.transit_transit))
        return finish(board, run, RunState::failed, "The pair selections cannot be written.");

    std::vector<std::string> arguments = {"--dir", run.directory};
    arguments.insert(arguments.end(), request.job_arguments.begin(), request.job_arguments.end());
    arguments.insert(arguments.end(), {"--format", pairs_format_name});
    for (const OutputKind* kind : run.outputs) arguments.insert(arguments.end(), {kind->option, output_path(run, *kind)});
    arguments.insert(arguments.end(), {"--cache", s.cache});

    const std::string said_file = (results / "qxjob.txt").string();
    const Outcome<ChildProcess> job = start_program(s.qxjob, arguments, said_file);
    if (!job) return finish(board, run, RunState::failed, job.message);
    // Set only once the program has started; until then progress_of answers that the directory is
    // being prepared.
    run.running_job = true;
    // Counted from the run's start, not from now: with 600 seconds allowed and 20 spent preparing,
    // the job has 580 left.
    const ChildEnd end = wait_for_program(*job, run.started + std::chrono::seconds{s.job_seconds}, stopping);
    const std::string said = trimmed(read_whole_file(said_file).value_or(""));
    if (end.status == 0) return finish(board, run, RunState::done, stages_message(said));
    const std::string why = ended_badly(end, "QXJOB", s.job_seconds);
    finish(board, run, RunState::failed, why.empty() ? stages_message(said) : why);
}

}  // namespace

// Other code keeps pointers into this table, such as a run's outputs, so it is built once and must
// not change afterwards.
const std::vector<OutputKind>& output_kinds() {
    static const std::vector<OutputKind> kinds = {
        {"json", "--json", "phenomena.json", "application/json", "JSON", false},
        {"printer", "--printer", "pages.prn", "text/plain; charset=us-ascii", "Printer file", false},
        {"pdf", "--pdf", "pages.pdf", "application/pdf", "Printed pages (PDF)", false},
        {"report-pdf", "--report-pdf", "report.pdf", "application/pdf", "Typeset report (PDF)", false},
        {"ics", "--ics", "calendar.ics", "text/calendar; charset=utf-8", "Calendar (iCalendar)", false},
        {"csv", "--csv", "phenomena.csv", "text/csv; charset=utf-8", "CSV", false},
        {"wheel-svg", "--wheel-svg", "wheel.svg", "image/svg+xml", "Wheel (SVG)", true},
        {"timeline-svg", "--timeline-svg", "timeline.svg", "image/svg+xml", "Timeline (SVG)", false},
    };
    return kinds;
}

const OutputKind* output_kind(const std::string& kind) {
    for (const OutputKind& k : output_kinds())
        if (kind == k.kind) return &k;
    return nullptr;
}

std::vector<const OutputKind*> available_outputs(const std::vector<std::string>& option_names, bool pages_pdf_built) {
    std::vector<const OutputKind*> available;
    for (const OutputKind& k : output_kinds()) {
        if (std::string(k.option) == "--pdf" && !pages_pdf_built) continue;
        if (std::find(option_names.begin(), option_names.end(), k.option) != option_names.end()) available.push_back(&k);
    }
    return available;
}

std::optional<std::string> admission_refusal(int running, int jobs_at_once) {
    if (running < jobs_at_once) return std::nullopt;
    return "The server runs " + std::to_string(jobs_at_once) + (jobs_at_once == 1 ? " job" : " jobs") +
           " at once and is busy with them; run this one again when one of them has finished.";
}

// Dates in reverse order count the same: 3/5 to 3/1 differs by -4 and gives 5 days, matching the
// swap in start_run.
std::optional<long> period_days(const std::string& from, const std::string& to) {
    const auto first = date_of(from);
    const auto last = date_of(to);
    if (!first || !last) return std::nullopt;
    const long days = (*last - *first).count();
    return (days < 0 ? -days : days) + 1;
}

std::optional<std::string> period_refusal(long days, int max_days) {
    // A period of exactly max_days passes. start_run does not ask this, so its caller has to.
    if (days <= max_days) return std::nullopt;
    return "A job here covers at most " + std::to_string(max_days) + " days; this period has " +
           std::to_string(days) + ".";
}

// The run is filled in before the lock, while no other thread can see it; the rest is done under
// one lock so that two requests cannot both take the last free place.
Outcome<std::string> start_run(RunBoard& board, const RunRequest& request) {
    auto run = std::make_shared<JobRun>();
    run->id = new_run_id();
    run->directory = (fs::path(board.settings.runs_root) / run->id).string();
    run->download_stem = request.download_stem;
    // Text that is no date falls back to 1/1/1970, and an unreadable end to the start.
    run->from = date_of(request.from).value_or(std::chrono::sys_days{});
    run->to = date_of(request.to).value_or(run->from);
    if (run->to < run->from) std::swap(run->from, run->to);
    for (const OutputKind* kind : board.settings.outputs)
        if (!kind->needs_chart || request.has_chart) run->outputs.push_back(kind);
    run->started = Clock::now();
    std::lock_guard lock(board.mutex);
    // stop_runs sets the flag before it takes the mutex, so a run is either refused here or
    // already counted when stop_runs looks.
    if (board.stopping) return failure("The server is stopping.");
    if (auto refusal = admission_refusal(board.running, board.settings.jobs_at_once)) return failure(*refusal);
    ++board.running;
    board.runs[run->id] = run;
    // The thread gets copies of the run's pointer and the request, but the board itself; being
    // detached, it can be awaited only through the count in running.
    std::thread(run_job, std::ref(board), run, request).detach();
    return run->id;
}

// Gives shared ownership, so the run outlives its removal from the board while a request reads it;
// an id unknown or dropped gives null.
std::shared_ptr<JobRun> find_run(RunBoard& board, const std::string& id) {
    std::lock_guard lock(board.mutex);
    const auto found = board.runs.find(id);
    return found == board.runs.end() ? nullptr : found->second;
}

nlohmann::json run_status(const RunSettings& settings, const JobRun& run) {
    nlohmann::json status = {{"id", run.id}};
    const RunState state = run.state;
    const auto end = state == RunState::running ? Clock::now() : run.finished;
    status["seconds"] = std::chrono::duration<double>(end - run.started).count();
    if (state == RunState::running) {
        status["state"] = "running";
        status["progress"] = progress_of(settings, run);
        return status;
    }
    std::string message;
    {
        std::lock_guard lock(run.mutex);
        message = run.message;
    }
    if (state == RunState::failed) {
        status["state"] = "failed";
        status["message"] = message;
        return status;
    }
    status["state"] = "done";
    // Notices of a run that went well (phenomena left out of a crowded day).
    if (!message.empty()) status["notice"] = message;
    status["outputs"] = nlohmann::json::array();
    for (const OutputKind* kind : run.outputs) {
        std::error_code error;
        // An output asked for but not written is left out of the answer.
        if (!fs::exists(output_path(run, *kind), error)) continue;
        const std::string file = run.download_stem + fs::path(kind->file).extension().string();
        status["outputs"].push_back({{"kind", kind->kind}, {"label", kind->label}, {"file", file}});
    }
    return status;
}

std::string output_path(const JobRun& run, const OutputKind& kind) {
    return (fs::path(run.directory) / results_folder / kind.file).string();
}

// The flag is set before waiting, since the running threads learn of the stop through it; without
// it the wait could last until the jobs ended by themselves. An idle board returns at once.
void stop_runs(RunBoard& board) {
    board.stopping = true;
    std::unique_lock lock(board.mutex);
    board.all_ended.wait(lock, [&] { return board.running == 0; });
}

}  // namespace web
