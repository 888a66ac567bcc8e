/*
 * Binds the five stage functions to the runner and starts a run with a cleared block on the
 * standard console.
 */
#include "common/stage_runner.h"

const StageTable& suite_stage_table() {
    // The order must follow the StageName numbers, which index this table.
    static const StageTable table{{qxfront_stage, qxprep_stage, qxcalc_stage, qxreport_stage,
                                   qxwheel_stage}};
    return table;
}

int run_suite(StageName first) {
    Console console = standard_console();
    StageStateBlock block{};
    return run_stages(first, block, console, suite_stage_table());
}
