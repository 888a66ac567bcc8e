/*
 * Starts the suite at the QXWHEEL stage, unless the command line can be answered from the program
 * description alone.
 */
#include "common/program_about.h"
#include "common/stage_runner.h"
#include "stages/stage_table.h"

namespace {

const ProgramAbout about = {
    "QXWHEEL", "",
    "Chart wheel stage: prints the natal chart of a job as a chart wheel page\n"
    "appended to LPT1.PRN. It runs in the chain of stages that job entry (QXFRONT)\n"
    "starts; started by hand it is handed no chart and passes on to the job\n"
    "interpreter (QXPREP).\n",
    "",
    "  0  the run ended normally\n"
    "  1  a stage ended the run with a message (the job control file keeps the\n"
    "     unfinished jobs), input ended at a question, or another program of the\n"
    "     suite is running in the directory (nothing was changed)\n"};

}  // namespace

int main(int argc, char** argv) {
    // An engaged status means the arguments were dealt with, and it becomes the exit code without
    // any stage being run.
    if (const std::optional<int> status = answer_command_line(about, argc, argv)) return *status;
    return run_suite(StageName::qxwheel);
}
