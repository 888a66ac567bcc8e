#pragma once
// Runs job entry through a scripted console: the banner key, then one answer per line.
#include <string>
#include <vector>

#include "common/console.h"
#include "common/stage_runner.h"
#include "stages/stage_table.h"

struct FrontRun {
    int status = 0;
    bool interpreter_started = false;  // QXFRONT ended with a fresh start of QXPREP
    std::string output;
};

std::string script_of(const std::vector<std::string>& lines);
// Runs the stage through the runner, as the program does; the interpreter is not run. front is
// job entry's stage: QXFRONT's own, or the one QXFRONT --sky-events runs.
FrontRun run_front(const std::vector<std::string>& lines, char banner_key = 'x',
                   StageFunction front = qxfront_stage);
// The same with a script of bytes exactly as given (for the end of input at any point).
FrontRun run_front_script(const std::string& script, StageFunction front = qxfront_stage);

// Answer lines of common parts of a job.
namespace answers {
// Temporary format file; the default selections kept and confirmed.
std::vector<std::string> temporary_format(bool compare, bool transit_transit);
// Period 1/1/1985 to 12/31/1985, EST, interpretations yes, precession no, review C.
std::vector<std::string> period_and_review();
// A global job (menu 1) with a temporary format file and the period above.
std::vector<std::string> global_job();
// Natal data of a chart: Smith, 7/15/1950 10:30 PM EST, Koch, New York 40N43 74W0, tropical.
std::vector<std::string> natal_items();
// A chart job with a temporary natal data file, no wheel, ingresses, no transit-transit.
std::vector<std::string> chart_job();
}  // namespace answers

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b);
// Lines of a text file split at CR LF; empty when it is absent.
std::vector<std::string> crlf_lines(const std::string& file_name);
// Counts the occurrences of text in the output.
int count_of(const std::string& output, const std::string& text);
