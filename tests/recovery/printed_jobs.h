#pragma once
// The printer file of a run, job by job. A job's printed output is its wheel page, when it has
// one, and its report pages; an interrupted job is printed again from its beginning when the run
// is restarted, so after recovery the printer file holds, for each job in order, any number of
// cut-short or whole earlier printings of that job and then one whole printing of it.
#include <string>
#include <vector>

// Splits an uninterrupted run's printer file into the outputs of its jobs: a job ends with the
// form feed after the foot line of the report page that precedes the next job's first report
// page. Empty when the file does not hold that many reports.
std::vector<std::string> split_job_outputs(const std::string& printed, int jobs);

// Empty when printed is made of the jobs' outputs in order, each preceded only by earlier
// printings of the same job cut short anywhere; otherwise what is wrong, with the place.
std::string recovered_print_problem(const std::string& printed, const std::vector<std::string>& jobs);

// The text after "Daily transits for " or "World transits" on each first report page header.
std::vector<std::string> report_titles(const std::string& printed);
