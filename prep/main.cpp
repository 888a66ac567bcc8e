/*
 * Entry point of the program: it holds the text that describes QXPREP to the command line helper
 * and starts the suite at the qxprep stage.
 */
#include "common/program_about.h"
#include "common/stage_runner.h"
#include "stages/stage_table.h"

namespace {

const ProgramAbout about = {
    "QXPREP", "",
    "Job interpreter: takes the first job of the job control file I!FCF in the\n"
    "current directory, makes sure its chart and yearly ephemeris files exist and\n"
    "runs the other stages for it. Job entry (QXFRONT) starts it; started by hand it\n"
    "runs the jobs left in I!FCF.\n",
    "",
    "  0  the run ended normally\n"
    "  1  a stage ended the run with a message (the job control file keeps the\n"
    "     unfinished jobs), input ended at a question, or another program of the\n"
    "     suite is running in the directory (nothing was changed)\n"};

}  // namespace

int main(int argc, char** argv) {
    // A status here means the command line has been dealt with, so the program ends with it before
    // a stage runs.
    if (const std::optional<int> status = answer_command_line(about, argc, argv)) return *status;
    return run_suite(StageName::qxprep);
}
