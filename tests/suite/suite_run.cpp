/*
 * Plays the user of a whole run: job answers become typed lines, a scripted console feeds them to
 * the stages, and the exit status, visited stages and console text come back for the tests to
 * check. The stages work on files in the current directory, so the work directory has to be
 * prepared before a script is run. Answers are matched to questions by position alone, so the
 * script builders must follow the dialog question by question.
 */
#include "tests/suite/suite_run.h"

#include <algorithm>

#include "common/console.h"
#include "tests/support/work_dir.h"
#include "tools/delineations/delineation_compiler.h"
#include "stages/stage_table.h"

int prepare_work_dir() {
    for (const char* name : {"JUPITER.EPH", "SATURN.EPH", "URANUS.EPH", "NEPTUNE.EPH", "PLUTO.EPH"})
        copy_into_work_dir(source_path(std::string("data/planets/") + name));
    copy_into_work_dir(source_path("data/defaults/ASPECT.DAT"));
    // The atlas as the setup command puts it there, so old answers meet the places it offers.
    copy_into_work_dir(source_path("data/atlas/ATLAS.GZ"), "ATLAS.GZ");
    // Counts only the compiled text files, not the copies above; the tests expect 32.
    return compile_delineations(source_path("data/delineations"), ".").files_written;
}

namespace {

std::string yes_no(bool yes) { return yes ? "y" : "n"; }

void append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

std::vector<std::string> natal_lines(const NatalAnswers& n) {
    return {n.name,  n.date,     n.time,      n.am_pm,  n.zone, n.house_system,
            n.place, n.latitude, n.longitude, n.zodiac, "c"};
}

// "Use an existing file?", then the name, or "Save?" with its name.
std::vector<std::string> file_lines(FileUse use, const std::string& name) {
    switch (use) {
        case FileUse::existing: return {"y", name};
        case FileUse::saved: return {"n", "y", name};
        case FileUse::temporary: return {"n", "n"};
    }
    return {};
}

}  // namespace

// A question that is not asked must get no line, or every later answer lands on the wrong
// question. A world job with a temporary format begins 1, n, n, an empty line, y, y.
std::vector<std::string> job_answer_lines(const JobAnswers& job) {
    std::vector<std::string> lines{job.compare ? "2" : "1"};
    if (job.compare) {
        append(lines, file_lines(job.input, job.input_name));
        if (job.input != FileUse::existing) append(lines, natal_lines(job.natal));
        append(lines, {yes_no(job.wheel), yes_no(job.ingresses), yes_no(job.transit_transit)});
    }
    append(lines, file_lines(job.format, job.format_name));
    if (job.format != FileUse::existing) {
        // "Do you want the selection shown?" answered empty keeps each default.
        if (job.compare) lines.push_back("");
        // A world job gets this line whatever its transit_transit flag says.
        if (job.transit_transit || !job.compare) lines.push_back("");
        append(lines, {"y", "y"});  // both selection checks confirmed
    }
    append(lines, {job.starting, job.ending, job.zone});
    // Only a zone missing from the table is asked for its hours, as "bst" with "-1".
    if (!job.zone_hours.empty()) lines.push_back(job.zone_hours);
    append(lines, {job.interpretations, yes_no(job.precession)});
    append(lines, job.review_edits);
    // Must stay the last line: the sky event test inserts its extra answers just before it.
    lines.push_back("c");
    return lines;
}

std::string dialog_script(const std::vector<JobAnswers>& jobs) {
    std::string script = "x";  // any key at the banner goes on
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        for (const std::string& line : job_answer_lines(jobs[i])) script += line + "\n";
        // Answers whether another job follows: two jobs give y, then n.
        script += i + 1 < jobs.size() ? "y\n" : "n\n";
    }
    return script + "\n";  // "Ready printer, then hit return"
}

// With a callback the run is split before the first report, and both halves share one console,
// state block and visited list. The callback runs even when the first half fails; the second half
// is then skipped.
SuiteRun run_suite_script(const std::string& script, const std::function<void()>& at_first_report) {
    ScriptedConsole scripted(script);
    StageStateBlock block{};
    SuiteRun run;
    RunLimits limits;
    limits.visited = &run.visited;
    if (at_first_report) {
        limits.stop_before = StageName::qxreport;
        run.status = run_stages(StageName::qxfront, block, scripted.console, suite_stage_table(), limits);
        at_first_report();
        // Left set, the limit would name the very stage the second half starts with.
        limits.stop_before.reset();
        if (run.status == 0)
            run.status =
                run_stages(StageName::qxreport, block, scripted.console, suite_stage_table(), limits);
    } else {
        run.status = run_stages(StageName::qxfront, block, scripted.console, suite_stage_table(), limits);
    }
    run.console = scripted.output();
    return run;
}

SuiteRun run_jobs(const std::vector<JobAnswers>& jobs) { return run_suite_script(dialog_script(jobs)); }

int count_of(const std::string& text, const std::string& part) {
    int count = 0;
    // Moving on by one character counts overlapping matches too: "aa" occurs twice in "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

int visits_of(const SuiteRun& run, StageName stage) {
    return static_cast<int>(std::count(run.visited.begin(), run.visited.end(), stage));
}
