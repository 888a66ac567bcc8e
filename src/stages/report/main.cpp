/*
 * Runs the report stage by handing its identity, descriptive text and command line to
 * run_stage_program, whose result becomes the exit code.
 */
#include "stages/stage_table.h"

int main(int argc, char** argv) {
    return run_stage_program(StageName::qxreport, "QXREPORT",
        "Report stage: searches the days of a job for transits and ingresses and appends\n"
        "the report pages to LPT1.PRN. It runs in the chain of stages that job entry\n"
        "(QXFRONT) starts; started by hand it is handed no job and ends with a message.\n",
        argc, argv);
}
