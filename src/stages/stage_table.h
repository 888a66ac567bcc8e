#pragma once
// The table of the suite's five stages, which ties them together so that every stage program can
// pass control to every other one within one process. It stands above the stages; the runner
// below them knows a stage only by its number.
#include "common/stage_runner.h"
#include "stages/calc/stage.h"
#include "stages/front/stage.h"
#include "stages/prep/stage.h"
#include "stages/report/stage.h"
#include "stages/wheel/stage.h"

// The runner with a cleared block and the real stage table, as every stage program's main uses it.
int run_suite(StageName first);
// The same with another table of the suite's stages.
int run_suite(StageName first, const StageTable& stages);

// The exit statuses of the stage programs that job entry's chain starts (QXPREP, QXCALC,
// QXREPORT, QXWHEEL).
inline constexpr const char* chain_stage_exit_statuses =
    "  0  the run ended normally\n"
    "  1  a stage ended the run with a message (the job control file keeps the\n"
    "     unfinished jobs), input ended at a question, or another program of the\n"
    "     suite is running in the directory (nothing was changed)\n";
// The whole main of such a program: --help and --version, else the run from its stage.
int run_stage_program(StageName first, const char* name, const char* summary, int argc,
                      const char* const* argv);

const StageTable& suite_stage_table();
// The suite's stages with the job entry that asks about sky events (QXFRONT --sky-events).
const StageTable& suite_stage_table_asking_sky_events();
