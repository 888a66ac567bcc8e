#include <algorithm>
#include <exception>
#include <filesystem>

#include "common/files.h"
#include "common/printer.h"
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

namespace {

long long printer_size() {
    std::error_code error;
    const auto size = std::filesystem::file_size(printer_file_name, error);
    return error ? 0 : static_cast<long long>(size);
}

// After a run, before the banner: where the pages went and how to read them.
void show_pages_printed(Console& console, long long printed_from) {
    const std::optional<std::string> bytes = read_whole_file(printer_file_name);
    long long pages = 0;
    if (bytes && static_cast<long long>(bytes->size()) > printed_from)
        pages = std::count(bytes->begin() + printed_from, bytes->end(), '\f');
    show_line(console);
    if (pages == 0) {
        show_line(console, std::string("The run added no page to the printer file ") + printer_file_name + ".");
        return;
    }
    show_line(console, "The run added " + std::to_string(pages) + (pages == 1 ? " page" : " pages") +
                           " to the printer file " + printer_file_name + " in this directory.");
    show_line(console, std::string("To read them as a PDF: ./qx pdf (or lpt2pdf ") + printer_file_name + ").");
}

// A run of the stages from one that job entry did not start, up to job entry's next start (true)
// or the end of the run (false, status set).
bool run_to_job_entry(StageName first, Console& console, int& status) {
    StageStateBlock block{};
    bool stopped = false;
    status = run_stages(first, block, console, suite_stage_table(), {.stop_before = StageName::qxfront, .stopped = &stopped});
    return stopped;
}

}  // namespace

int run_suite(StageName first) { return run_suite(first, suite_stage_table()); }

int run_suite(StageName first, const StageTable& stages) {
    treat_file_size_limit_as_full_disk();
    Console console = standard_console();
    // A stage program started by itself takes up the waiting jobs; job entry decides at its
    // banner.
    if (first != StageName::qxfront) {
        const RunLock lock = lock_working_directory();
        if (!lock.held()) {
            show_line(console, lock.refusal);
            return 1;
        }
        if (const Outcome<Done> cut = cut_back_to_mark(); !cut) {
            show_line(console, cut.message);
            return 1;
        }
        const long long printed_from = printer_size();
        int status = 0;
        if (!run_to_job_entry(first, console, status)) return status;
        show_pages_printed(console, printed_from);
    }
    // Job entry holds the lock from the key pressed at its banner to the end of the run, not
    // while it waits at the banner: another program may use the directory meanwhile.
    for (;;) {
        const std::optional<int> key = banner_key(console);
        const RunLock lock = lock_working_directory();
        if (!lock.held()) {
            show_line(console, lock.refusal);
            return 1;
        }
        Transfer entered;
        // As the runner ends a stage that meets the end of input or fails.
        try {
            // The table names the job entry to run: the one that asks about sky events, or the other.
            entered = front_after_banner(key, console, &stages == &suite_stage_table_asking_sky_events());
        } catch (const EndOfInput&) {
            entered = fatal(console, end_of_input_message);
        } catch (const std::exception& error) {
            entered = fatal(console, std::string("QXFRONT: ") + error.what());
        }
        if (entered.kind == Transfer::Kind::end_run) return entered.exit_status;
        const long long printed_from = printer_size();
        int status = 0;
        if (!run_to_job_entry(entered.next, console, status)) return status;
        show_pages_printed(console, printed_from);
    }
}

int run_stage_program(StageName first, const char* name, const char* summary, int argc,
                      const char* const* argv) {
    const ProgramAbout about = {name, "", summary, "", chain_stage_exit_statuses};
    if (const std::optional<int> status = answer_command_line(about, argc, argv)) return *status;
    return run_suite(first);
}
