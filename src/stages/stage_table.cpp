#include "common/files.h"
#include "common/program_about.h"
#include "formats/print_mark.h"
#include "common/run_lock.h"
#include "stages/stage_table.h"

const StageTable& suite_stage_table() {
    static const StageTable table{{qxfront_stage, qxprep_stage, qxcalc_stage, qxreport_stage,
                                   qxwheel_stage}};
    return table;
}

const StageTable& suite_stage_table_asking_sky_events() {
    static const StageTable table{{qxfront_stage_asking_sky_events, qxprep_stage, qxcalc_stage,
                                   qxreport_stage, qxwheel_stage}};
    return table;
}

int run_suite(StageName first) { return run_suite(first, suite_stage_table()); }

int run_suite(StageName first, const StageTable& stages) {
    treat_file_size_limit_as_full_disk();
    Console console = standard_console();
    // Held until the run ends, whichever stage ends it.
    const RunLock lock = lock_working_directory();
    if (!lock.held()) {
        show_line(console, lock.refusal);
        return 1;
    }
    // A stage program started by itself takes up the waiting jobs; job entry decides at its
    // banner.
    if (first != StageName::qxfront) {
        if (const Outcome<Done> cut = cut_back_to_mark(); !cut) {
            show_line(console, cut.message);
            return 1;
        }
    }
    StageStateBlock block{};
    return run_stages(first, block, console, stages);
}

int run_stage_program(StageName first, const char* name, const char* summary, int argc,
                      const char* const* argv) {
    const ProgramAbout about = {name, "", summary, "", chain_stage_exit_statuses};
    if (const std::optional<int> status = answer_command_line(about, argc, argv)) return *status;
    return run_suite(first);
}
