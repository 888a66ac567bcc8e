/*
 * Starts the job entry stage from the command line. Any command line other than a lone
 * --sky-events goes to answer_command_line first, which may end the program with a status. Then
 * the working directory is checked, and only a prepared one reaches run_suite, with a stage table
 * that asks about the sky events if the option was given.
 */
#include <string_view>

#include "common/program_about.h"
#include "common/stage_runner.h"
#include "stages/stage_table.h"
#include "stages/front/working_directory_check.h"

namespace {

const ProgramAbout about = {
    "QXFRONT", "[--sky-events]",
    "Job entry: asks at the console for one or more transit report jobs, writes the\n"
    "job control file I!FCF and runs the jobs; the printed pages are appended to\n"
    "LPT1.PRN. Start it in a working directory prepared by QXSETUP.\n",
    "  --sky-events  also ask, for each job, whether its report prints the sky\n"
    "                events (stations, sign ingresses, lunations, eclipses, the\n"
    "                void-of-course Moon)\n",
    "  0  the jobs were printed, or the banner was left with Ctrl-C\n"
    "  1  the directory is not prepared, a stage ended the run with a message (the\n"
    "     job control file keeps the unfinished jobs for Ctrl-R), input ended at a\n"
    "     question, or another program of the suite is running in the directory\n"
    "     (nothing was changed)\n"};

}  // namespace

int main(int argc, char** argv) {
    // The option counts only as the sole argument; combined with anything else it is left to
    // answer_command_line.
    const bool sky_events = argc == 2 && std::string_view(argv[1]) == "--sky-events";
    if (!sky_events)
        if (const std::optional<int> status = answer_command_line(about, argc, argv)) return *status;
    if (!working_directory_ready()) return 1;
    return sky_events ? run_suite(StageName::qxfront, suite_stage_table_asking_sky_events())
                      : run_suite(StageName::qxfront);
}
