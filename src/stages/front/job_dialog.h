#pragma once
// The dialog of one job: the menu, the input file with its natal data, the options that compare
// against a chart, the format file, the period and options, and the job review.
#include "common/console.h"
#include "common/outcome.h"
#include "job_checks/option_checks.h"
#include "stages/front/job.h"

void job_menu(Console& console, JobRecord& job);
// The input file dialog, with the natal data dialog when a new natal data file is made.
Outcome<Done> input_file_dialog(Console& console, FrontSession& session);
// The format file dialog, with the format entry when a new format file is made.
Outcome<Done> format_file_dialog(Console& console, FrontSession& session);
// A file that cannot be written ends the dialog with its message.
Outcome<Done> job_dialog(Console& console, FrontSession& session);
