#pragma once
// The printer file of a run, job by job. A job's printed output is its wheel page, when it has
// one, and its report pages. A restarted run cuts the printer file back to where the interrupted
// job began and prints that job again from its beginning, so after recovery the printer file
// holds each job's output exactly once, in order, and nothing else.
#include <string>
#include <vector>

// Splits an uninterrupted run's printer file into the outputs of its jobs: a job ends with the
// form feed after the foot line of the report page that precedes the next job's first report
// page. Empty when the file does not hold that many reports.
std::vector<std::string> split_job_outputs(const std::string& printed, int jobs);

// Empty when printed is exactly the jobs' outputs in order; otherwise what is wrong, with the
// place.
std::string recovered_print_problem(const std::string& printed, const std::vector<std::string>& jobs);

// Empty when every page of printed is whole: a report page (its first line holds "Page ") has
// 60 lines and ends with a form feed, a wheel page 63 lines, its form feed on a line of its own,
// and nothing follows the last page; otherwise the first page that is not, with its length.
std::string page_length_problem(const std::string& printed);

// The text after "Daily transits for " or "World transits" on each first report page header.
std::vector<std::string> report_titles(const std::string& printed);
