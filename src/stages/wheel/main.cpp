/*
 * Hands the command line to run_stage_program, which answers --help and --version or else runs the
 * suite from the wheel stage.
 */
#include "stages/stage_table.h"

int main(int argc, char** argv) {
    return run_stage_program(StageName::qxwheel, "QXWHEEL",
        "Chart wheel stage: prints the natal chart of a job as a chart wheel page\n"
        "appended to LPT1.PRN. It runs in the chain of stages that job entry (QXFRONT)\n"
        "starts; started by hand it is handed no chart and passes on to the job\n"
        "interpreter (QXPREP).\n",
        argc, argv);
}
