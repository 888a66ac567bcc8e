/*
 * Passes the stage's identity, program name and help text with the command line to the shared
 * stage runner, whose result becomes the exit code.
 */
#include "stages/stage_table.h"

int main(int argc, char** argv) {
    return run_stage_program(StageName::qxcalc, "QXCALC",
        "Astronomy engine: computes the natal chart or the yearly ephemeris days a job\n"
        "needs. It runs in the chain of stages that job entry (QXFRONT) starts; started\n"
        "by hand it is handed no job and ends with a message.\n",
        argc, argv);
}
