/*
 * Hands control to the shared stage runner with this stage's name and texts, and returns the
 * runner's result as the exit code.
 */
#include "stages/stage_table.h"

int main(int argc, char** argv) {
    return run_stage_program(StageName::qxprep, "QXPREP",
        "Job interpreter: takes the first job of the job control file I!FCF in the\n"
        "current directory, makes sure its chart and yearly ephemeris files exist and\n"
        "runs the other stages for it. Job entry (QXFRONT) starts it; started by hand it\n"
        "runs the jobs left in I!FCF.\n",
        argc, argv);
}
