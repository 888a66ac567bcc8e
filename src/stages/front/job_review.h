#pragma once
// The job review: all 13 job values, any of which the operator may change before the job is
// written. Item 14, the progressions, directions and returns of a job compared against a chart,
// is not asked in the dialog's course; its line is shown once it is set. Item 15, the sky events,
// is shown and taken in the job entry that asks about them.
#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "common/table.h"
#include "formats/job_control_file.h"
#include "job_checks/pair_selections.h"
#include "stages/front/job.h"

const Table<std::string_view, 13>& job_review_labels();
// Entry 10 is shown positive west, the sign its label states.
std::string job_review_value(const JobRecord& job, int item);
inline constexpr std::string_view techniques_review_label = "   14. Progressions, directions, returns?    ";
// The line of item 14 and the lines it runs on to within 79 columns, under its value's column;
// none while the job asks for none of them or has no chart.
std::vector<std::string> techniques_review_lines(const JobRecord& job);
inline constexpr std::string_view input_file_needed =
    "A job compared against a chart needs an input file (item 4).";

// The warning for the job as it stands, or "" when it prints something or cannot tell.
std::string printable_pair_warning(const JobRecord& job);

// Loops until C; C is refused while the job compares against a chart with the input "none".
void job_review(Console& console, FrontSession& session);
