/*
 * Offers the command line to answer_command_line first and, if that gives no exit status, hands
 * the run to run_suite with the qxcalc stage.
 */
#include "common/program_about.h"
#include "common/stage_runner.h"
#include "stages/stage_table.h"

namespace {

const ProgramAbout about = {
    "QXCALC", "",
    "Astronomy engine: computes the natal chart or the yearly ephemeris days a job\n"
    "needs. It runs in the chain of stages that job entry (QXFRONT) starts; started\n"
    "by hand it is handed no job and ends with a message.\n",
    "",
    "  0  the run ended normally\n"
    "  1  a stage ended the run with a message (the job control file keeps the\n"
    "     unfinished jobs), input ended at a question, or another program of the\n"
    "     suite is running in the directory (nothing was changed)\n"};

}  // namespace

int main(int argc, char** argv) {
    // The test asks whether a status exists, not whether it is nonzero: an answered command line
    // ends the run here even with status 0.
    if (const std::optional<int> status = answer_command_line(about, argc, argv)) return *status;
    return run_suite(StageName::qxcalc);
}
