/*
 * Makes an uninterrupted run to compare with, and judges a directory after an interrupted run was
 * restarted in it. make_reference fills one prepared directory, runs the scenario in a copy of it
 * and keeps the operation log, the printed output per job, the other files and independently
 * computed year files. Each case then starts from prepare_case, and recover_and_check restarts it,
 * compares it through check_recovered and tries the next job entry. Failures travel as text, where
 * an empty string means success.
 */
#include "tests/recovery/recovery_case.h"

#include <algorithm>
#include <set>

#include "stages/calc/ephemeris_files.h"
#include "common/files.h"
#include "tests/recovery/printed_jobs.h"
#include "tests/recovery/year_files.h"
#include "tests/support/work_dir.h"
#include "tools/delineations/delineation_compiler.h"

namespace fs = std::filesystem;

Scenario multi_job_scenario() { return {read_whole_file(QX_RECOVERY_ANSWERS).value_or(""), 4, 0, 0}; }

Scenario year_completion_scenario() {
    // Menu 1, a temporary format file with the default selection, December 26 to 31, EST.
    const std::string job = "1\nn\nn\n\ny\ny\n12/26/1987\n12/31/1987\nest\ny\nn\nc\n";
    // Day 357 of 1987 is December 23, so the prefilled file lacks the last eight days, and the
    // year can only become complete through this run.
    return {"x" + job + "n\n\n", 1, 1987, 357};
}

namespace {

constexpr const char* printer_file = "LPT1.PRN";

// The year of a year file's name ("1985PART.EPH", "1986ALL.EPH"), or 0 for any other file.
int16_t year_of_file(const std::string& name) {
    for (const char* ending : {"PART.EPH", "ALL.EPH"}) {
        const std::string e(ending);
        // The length is compared first, so the ending and the four digits are looked at only in a
        // name that has room for both. JUPITER.EPH is as long as 1986ALL.EPH but fails on the
        // ending.
        if (name.size() == 4 + e.size() && name.compare(4, e.size(), e) == 0 &&
            std::all_of(name.begin(), name.begin() + 4, [](char c) { return c >= '0' && c <= '9'; }))
            return static_cast<int16_t>(std::stoi(name.substr(0, 4)));
    }
    return 0;
}

// Steps back over the given number of newlines and joins what follows into one line for a message.
// A newline at the end of the text counts as one of them: tail("a\nb\nc\n", 3) gives "bc". A text
// with fewer newlines comes back whole, with its line breaks.
std::string tail(const std::string& text, std::size_t lines) {
    std::size_t at = text.size();
    while (lines-- > 0 && at > 0) {
        at = text.rfind('\n', at - 1);
        if (at == std::string::npos) return text;
    }
    std::string part = text.substr(at);
    part.erase(std::remove(part.begin(), part.end(), '\n'), part.end());
    return part;
}

}  // namespace

std::string partial_year(const std::string& complete, int through) {
    std::string bytes(complete.size(), '\0');
    // Record numbers start at 1, file offsets at 0.
    const auto record_at = [](int day) { return static_cast<std::size_t>(ephemeris_record_of_day(day) - 1) * ephemeris_record_length; };
    // The file has eight records more than the year has days: 373 records give 365 days.
    const int days = static_cast<int>(complete.size() / ephemeris_record_length) - 8;
    // Days -2 to 0 and the three after the year's end are copied whatever `through` is; within the
    // year, days after `through` keep their zeros.
    for (int day = -2; day <= days + 3; ++day)
        if (day < 1 || day > days || day <= through)
            bytes.replace(record_at(day), ephemeris_record_length, complete, record_at(day), ephemeris_record_length);
    // One bit per day from the start of the file, highest bit first: day 1 sets 0x80 in byte 0,
    // day 10 sets 0x40 in byte 1. The bits must agree with the records copied above.
    for (int day = 1; day <= through; ++day)
        bytes[static_cast<std::size_t>((day - 1) / 8)] = static_cast<char>(bytes[static_cast<std::size_t>((day - 1) / 8)] | (1 << (7 - (day - 1) % 8)));
    return bytes;
}

namespace {

// Complete year files computed in a directory of their own beside the run.
void compute_complete_years(Reference& ref, const fs::path& root, const std::vector<int16_t>& years) {
    const fs::path dir = root / "years";
    prepare_case(ref, dir);
    const fs::path previous = fs::current_path();
    // The current directory belongs to the whole process, so it is put back before the directory
    // is removed and before relative paths are used again.
    fs::current_path(dir);
    for (int16_t year : years)
        if (!ref.complete_years.count(year)) ref.complete_years[year] = complete_year_bytes(year);
    fs::current_path(previous);
    fs::remove_all(dir);
}

}  // namespace

std::map<std::string, std::string> files_of(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = read_whole_file(entry.path().string()).value_or("");
    return files;
}

// The copies do not overwrite: a data file already in dir makes copy_file throw, while false is
// returned only for the delineations.
bool prepare_data_files(const fs::path& dir) {
    fs::create_directories(dir);
    for (const char* name : {"JUPITER.EPH", "SATURN.EPH", "URANUS.EPH", "NEPTUNE.EPH", "PLUTO.EPH"})
        fs::copy_file(source_path(std::string("data/planets/") + name), dir / name);
    fs::copy_file(source_path("data/defaults/ASPECT.DAT"), dir / "ASPECT.DAT");
    return compile_delineations(source_path("data/delineations"), dir.string()).files_written == 32;
}

Reference make_reference(const fs::path& root, const Scenario& scenario) {
    Reference ref;
    ref.scenario = scenario;
    ref.prepared = root / "prepared";
    if (!prepare_data_files(ref.prepared)) {
        ref.problem = "the delineation files cannot be compiled";
        return ref;
    }
    if (const int16_t year = scenario.prefilled_year) {
        compute_complete_years(ref, root, {year});
        const std::string bytes = partial_year(ref.complete_years[year], scenario.prefilled_through);
        // The partial file goes into the prepared directory, so the reference run and every later
        // case start with the same days present.
        if (!replace_file((ref.prepared / partial_ephemeris_name(year)).string(), bytes))
            ref.problem = "the prefilled year file cannot be written";
    }

    const fs::path dir = root / "reference";
    prepare_case(ref, dir);
    // The log lies beside the run's directory, not in it, or it would count as a file the run
    // left.
    const fs::path log = root / "reference.log";
    const ChildResult run = run_front(dir, scenario.answers, logged_to(log));
    if (run.end != ChildEnd::exited || run.status != 0) {
        ref.problem = "the reference run ended with " + describe(run) + ": " + tail(run.console, 5);
        return ref;
    }
    ref.operations = read_operation_log(log);
    ref.entry_end = job_entry_end(ref.operations);
    ref.files = files_of(dir);
    ref.job_outputs = split_job_outputs(ref.files[printer_file], scenario.jobs);
    if (ref.job_outputs.empty()) ref.problem = "the reference printer file does not hold the reports of every job";
    // Printed output is compared job by job through job_outputs, so the printer file must not stay
    // among the files compared byte for byte.
    ref.files.erase(printer_file);

    std::vector<int16_t> years;
    for (const auto& [name, bytes] : ref.files)
        if (const int16_t year = year_of_file(name)) years.push_back(year);
    // Which years are needed is known only now, from the names of the files the run left.
    compute_complete_years(ref, root, years);
    return ref;
}

void prepare_case(const Reference& reference, const fs::path& dir) {
    // Emptied first, so that nothing from an earlier case in the same directory can pass for this
    // run's work.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(reference.prepared))
        fs::copy_file(entry.path(), dir / entry.path().filename());
}

int jobs_waiting(const fs::path& dir) {
    const auto lines = read_text_lines((dir / "I!FCF").string());
    // A job takes 26 lines, and the division drops one cut short: 60 lines are 2 jobs, the last 8
    // lines not counted. A missing file counts as no jobs.
    return lines ? static_cast<int>(lines->size() / 26) : 0;
}

std::string restart_until_done(const fs::path& dir, int* restarts) {
    std::string last;
    for (int n = 1; n <= 3; ++n) {
        // Set before the run, so the count includes a restart that fails.
        if (restarts) *restarts = n;
        const ChildResult run = run_front(dir, restart_answers);
        if (run.end == ChildEnd::exited && run.status == 0) return {};
        last = "restart " + std::to_string(n) + " ended with " + describe(run) + ": " + tail(run.console, 3);
        // Exit status 1 is the one failure that is tried again.
        if (run.end != ChildEnd::exited || run.status != 1) break;  // a crash is not retried
    }
    return last;
}

RecoveryCheck check_recovered(const Reference& reference, const fs::path& dir, int jobs) {
    RecoveryCheck check;
    std::vector<std::string>& problems = check.problems;
    const int all_jobs = static_cast<int>(reference.job_outputs.size());
    if (jobs < 0) jobs = all_jobs;
    std::map<std::string, std::string> files = files_of(dir);
    // jobs must not exceed the reference's number of jobs, or the range would run past its end.
    const std::vector<std::string> wanted(reference.job_outputs.begin(), reference.job_outputs.begin() + jobs);
    // A missing printer file reads as empty here, and so is a problem as soon as any job's output
    // is wanted.
    if (std::string p = recovered_print_problem(files[printer_file], wanted); !p.empty()) problems.push_back(p);
    if (std::string p = page_length_problem(files[printer_file]); !p.empty()) problems.push_back(p);
    files.erase(printer_file);
    const bool whole_run = jobs == all_jobs;
    for (const auto& [name, bytes] : files) {
        const auto in_reference = reference.files.find(name);
        // A whole run leaves the year files of an uninterrupted one, byte for byte.
        if (year_of_file(name) != 0) {
            // After fewer jobs a year file may rightly differ from the reference's, so it is
            // judged only against the computed year further down.
            if (whole_run && (in_reference == reference.files.end() || in_reference->second != bytes))
                problems.push_back(name + " is not the uninterrupted run's");
            continue;
        }
        if (in_reference == reference.files.end())
            check.leftovers.push_back(name);
        else if (whole_run && in_reference->second != bytes)
            problems.push_back(name + " differs from the reference run's");
    }
    if (whole_run)
        for (const auto& [name, bytes] : reference.files)
            if (year_of_file(name) == 0 && !files.count(name)) problems.push_back("missing: " + name);
    for (const auto& [year, complete] : reference.complete_years) {
        const bool present = files.count(partial_ephemeris_name(year)) || files.count(complete_ephemeris_name(year));
        // After a whole run the year is checked even when neither of its files is there; after
        // fewer jobs only when one is.
        if (whole_run || present)
            if (std::string p = year_file_problem(dir, year, complete); !p.empty()) problems.push_back(p);
    }
    return check;
}

// The operator's next session: any key at the banner starts a new set of jobs, which clears what
// an abandoned run left; the end of input then ends it at the first question.
namespace {

std::vector<std::string> not_removed_by_next_job_entry(const fs::path& dir, const std::vector<std::string>& names) {
    // This run changes the directory, so all other checks must be done before it.
    run_front(dir, "x");
    std::vector<std::string> still;
    for (const std::string& name : names)
        if (fs::exists(dir / name)) still.push_back(name);
    return still;
}

}  // namespace

std::string recover_and_check(const Reference& ref, const fs::path& dir, bool after_entry,
                              std::vector<std::string>& leftovers) {
    // Counted before the restart, because finished jobs leave no job control file to count from.
    const int jobs = after_entry ? ref.scenario.jobs : jobs_waiting(dir);
    // With the job control file gone every job was finished: there is nothing to restart (a
    // restart would say the file is missing). Killed during job entry before a job was complete
    // in the file, a restart may likewise refuse with a message.
    const bool nothing_to_run = !fs::exists(dir / "I!FCF") || (!after_entry && jobs == 0);
    if (!nothing_to_run)
        if (std::string problem = restart_until_done(dir); !problem.empty()) return problem;
    RecoveryCheck check = check_recovered(ref, dir, jobs);
    // Taken before the next job entry runs, so the caller's list also names files which that entry
    // then clears; the returned text names only those that stay. An early return above leaves the
    // caller's list untouched.
    leftovers = check.leftovers;
    check.leftovers = not_removed_by_next_job_entry(dir, check.leftovers);
    // An interrupted job entry leaves the files of the job it was entering; only a whole run
    // must leave nothing that the next job entry does not clear.
    if (!after_entry) check.leftovers.clear();
    return problem_text(check);
}

std::string problem_text(const RecoveryCheck& check) {
    std::string text;
    // The first entry starts the text and each later one goes on its own line, indented by two
    // spaces. With no entries the text is empty, which callers take as success.
    for (const std::string& p : check.problems) text += (text.empty() ? "" : "\n  ") + p;
    for (const std::string& name : check.leftovers) text += (text.empty() ? "" : "\n  ") + ("left over: " + name);
    return text;
}
