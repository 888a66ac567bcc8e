#pragma once
// The table of the suite's five stages, which ties them together so that every stage program can
// pass control to every other one within one process. It stands above the stages; the runner
// below them knows a stage only by its number.
#include "common/stage_runner.h"

// The runner with a cleared block and the real stage table, as every stage program's main uses it.
int run_suite(StageName first);

// The five stages of the suite, defined by their subsystems.
Transfer qxfront_stage(StageStateBlock& block, Console& console);
Transfer qxprep_stage(StageStateBlock& block, Console& console);
Transfer qxcalc_stage(StageStateBlock& block, Console& console);
Transfer qxreport_stage(StageStateBlock& block, Console& console);
Transfer qxwheel_stage(StageStateBlock& block, Console& console);
const StageTable& suite_stage_table();
