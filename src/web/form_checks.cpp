#include "web/form_checks.h"

#include <filesystem>
#include <future>
#include <sched.h>
#include <system_error>
#include <unistd.h>

#include "command_line/job_entry.h"
#include "command_line/job_request.h"
#include "common/files.h"
#include "formats/file_names.h"

namespace web {

namespace {

namespace fs = std::filesystem;

// Value lines of the job control file: entry n's value stands on line 2n.
constexpr std::size_t input_file_line = 8;
constexpr std::size_t format_file_line = 12;

// Deletes everything in the current directory, so it may run only on the worker thread, after its
// change into the scratch directory.
void empty_current_directory() {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(".", error)) fs::remove_all(entry.path(), error);
}

// The job entered once: the command line's parsing, then job entry; the refusal, if any.
std::optional<std::string> enter_once(const GivenOptions& given, const std::vector<std::string>& fixed) {
    // Files left by an earlier round could change what job entry answers.
    empty_current_directory();
    std::vector<std::string> arguments = argument_vector(given);
    arguments.insert(arguments.end(), fixed.begin(), fixed.end());
    const command_line::ParsedCommandLine parsed = command_line::parse_command_line(arguments);
    if (parsed.error) return *parsed.error;
    if (parsed.help || parsed.version) return std::string("not a job");
    if (std::optional<command_line::Refusal> refusal = command_line::enter_job(parsed.request)) return refusal->message;
    return std::nullopt;
}

std::string said_about(const std::string& message, const GivenOptions& given) {
    return subject_of(message, given).said;
}

// Of the options a refusal begins with, the one whose value was refused: the first whose
// stand-in makes job entry say something else.
std::size_t refused_option(const RefusalSubject& subject, const GivenOptions& given,
                           const std::vector<std::string>& fixed) {
    // The caller has made sure that at least one option is named. A single one needs no trial
    // runs.
    if (subject.options.size() == 1) return subject.options.front();
    for (const std::size_t candidate : subject.options) {
        GivenOptions trial = given;
        if (!stand_in_for(trial, candidate)) continue;
        const std::optional<std::string> again = enter_once(trial, fixed);
        if (!again || said_about(*again, trial) != subject.said) return candidate;
    }
    // No trial changed the message, so the last option named is taken.
    return subject.options.back();
}

bool refused_already(const CheckResult& result, const std::string& field) {
    for (const FieldRefusal& r : result.refusals)
        if (r.field == field) return true;
    return false;
}

// What job entry wrote for the job that passed: the natal data file and the format file its
// job control file names.
void read_what_was_written(CheckResult& result) {
    // Must run before the directory is emptied again. A control file that is missing or has fewer
    // than 12 lines leaves the result without these data.
    const std::optional<std::vector<std::string>> job = read_text_lines(job_control_file_name);
    if (!job || job->size() < format_file_line) return;
    const std::string& natal_name = (*job)[input_file_line - 1];
    if (natal_name != "none") {
        Outcome<NatalData> natal = read_natal_data(natal_name);
        if (natal) {
            result.natal = *natal;
            result.natal_file_name = natal_name;
            // The bytes are kept in the result because the file is deleted at the end of
            // check_options.
            result.natal_file_bytes = read_whole_file(natal_name).value_or("");
        }
    }
    Outcome<PairSelections> pairs = read_format_file((*job)[format_file_line - 1], true);
    if (pairs) result.pairs = *pairs;
}

// In the scratch directory, whose files it replaces.
CheckResult check_options(const GivenOptions& given, const std::vector<std::string>& fixed) {
    CheckResult result;
    GivenOptions current = given;
    // Each round settles one option, so the rounds end; the bound is for safety only.
    for (std::size_t round = 0; round <= 2 * given.size() + 2; ++round) {
        const std::optional<std::string> refusal = enter_once(current, fixed);
        if (!refusal) {
            if (result.passed()) {
                read_what_was_written(result);
                result.passed_options = current;
            }
            break;
        }
        const RefusalSubject subject = subject_of(*refusal, current);
        // A refusal tied to no option leaves nothing to replace, so it ends the check as a general
        // one.
        if (subject.options.empty()) {
            result.general = *refusal;
            break;
        }
        const std::size_t refused = refused_option(subject, current, fixed);
        const GivenOption& option = current[refused];
        // An answer to a question this value does not raise is left out, not refused.
        if (is_follow_up(option.option) && subject.said.find("is not taken here") != std::string::npos) {
            // The erase invalidates the option reference and shifts later indexes, so the round
            // must end here.
            current.erase(current.begin() + static_cast<std::ptrdiff_t>(refused));
            continue;
        }
        if (!refused_already(result, option.field)) result.refusals.push_back({option.field, subject.said});
        if (!stand_in_for(current, refused)) break;
    }
    empty_current_directory();
    return result;
}

}  // namespace

bool start_check_worker(CheckWorker& worker, const std::string& scratch_directory) {
    std::error_code error;
    fs::create_directories(scratch_directory, error);
    std::promise<std::string> started;
    std::future<std::string> started_result = started.get_future();
    worker.thread = std::thread([&worker, &started, scratch_directory] {
        std::string problem;
        // Threads of a Linux process share one current directory. The unshare must come before
        // chdir, or the whole server would move into the scratch directory.
        if (::unshare(CLONE_FS) != 0) problem = "the checks cannot have a directory of their own";
        else if (::chdir(scratch_directory.c_str()) != 0) problem = "the scratch directory " + scratch_directory + " cannot be entered";
        started.set_value(problem);
        if (!problem.empty()) return;
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(worker.mutex);
                worker.wake.wait(lock, [&] { return worker.stopping || !worker.tasks.empty(); });
                // Tasks still queued at a stop are run first; the thread leaves only on an empty
                // queue, so every waiting run_check gets its result.
                if (worker.tasks.empty()) return;
                task = std::move(worker.tasks.front());
                worker.tasks.pop_front();
            }
            task();
        }
    });
    // Waits until the thread has entered the scratch directory or failed to.
    worker.problem = started_result.get();
    if (!worker.problem.empty()) {
        worker.thread.join();
        return false;
    }
    return true;
}

void stop_check_worker(CheckWorker& worker) {
    {
        std::lock_guard lock(worker.mutex);
        // Set under the mutex, so the worker cannot miss it between testing its condition and
        // falling asleep.
        worker.stopping = true;
    }
    worker.wake.notify_all();
    if (worker.thread.joinable()) worker.thread.join();
}

CheckResult run_check(CheckWorker& worker, const GivenOptions& given, const std::vector<std::string>& fixed) {
    // std::function needs a copyable callable and a packaged_task can only be moved, hence the
    // shared pointer. An exception from check_options comes out of result.get().
    auto task = std::make_shared<std::packaged_task<CheckResult()>>([given, fixed] { return check_options(given, fixed); });
    std::future<CheckResult> result = task->get_future();
    {
        std::lock_guard lock(worker.mutex);
        // Tested under the lock that guards the queue: a task added after the worker had left
        // would keep result.get() waiting forever.
        if (worker.stopping) {
            CheckResult stopped;
            stopped.general = "the server is stopping";
            return stopped;
        }
        worker.tasks.emplace_back([task] { (*task)(); });
    }
    worker.wake.notify_one();
    return result.get();
}

}  // namespace web
