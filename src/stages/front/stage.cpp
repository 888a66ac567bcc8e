// QXFRONT: the banner, the job loop and the fresh start of the job interpreter.
#include "stages/front/stage.h"

#include <string>

#include "common/stage_runner.h"
#include "formats/job_control_file.h"
#include "formats/print_mark.h"
#include "stages/front/answers.h"
#include "stages/front/banner.h"
#include "stages/front/file_dialog.h"
#include "stages/front/job_dialog.h"

namespace {

constexpr int ctrl_c = 3;
constexpr int ctrl_r = 18;

// The printer is readied by the operator; the end of input counts as the RETURN.
Transfer start_interpreter(Console& console) {
    clear_screen(console);
    show(console, "Ready printer, then hit return ");
    try {
        (void)read_line(console);
    } catch (const EndOfInput&) {
        show_line(console);
    }
    return fresh_start(StageName::qxprep);
}

// A file job entry cannot write ends the run; the message names the program, as the runner
// names the stage of any other failure.
Transfer front_failed(Console& console, const std::string& message) {
    return fatal(console, "QXFRONT: " + message);
}

}  // namespace

std::optional<int> banner_key(Console& console) {
    show_banner(console);
    const std::optional<int> key = read_key(console);
    clear_screen(console);
    return key;
}

Transfer qxfront_stage(StageStateBlock&, Console& console) { return front_after_banner(banner_key(console), console); }

Transfer qxfront_stage_asking_sky_events(StageStateBlock&, Console& console) {
    return front_after_banner(banner_key(console), console, true);
}

Transfer front_after_banner(std::optional<int> key, Console& console, bool ask_sky_events) {
    // The end of input at the banner counts as Ctrl-C.
    if (!key || *key == ctrl_c) return end_run(0);
    // What an interrupted job printed goes, whether the job is taken up again or given up.
    if (const Outcome<Done> cut = cut_back_to_mark(); !cut) return fatal(console, cut.message);
    if (*key == ctrl_r) return start_interpreter(console);

    // An abandoned run's temporary files would otherwise be taken for the new jobs' own.
    delete_leftover_temporaries();
    if (!drop_mark()) return front_failed(console, std::string("cannot delete the print mark ") + print_mark_file);
    if (!create_job_control_file())
        return front_failed(console, std::string("cannot create the job control file ") + job_control_file_name);
    show_line(console);

    FrontSession session;
    session.ask_sky_events = ask_sky_events;
    for (;;) {
        if (const Outcome<Done> dialog = job_dialog(console, session); !dialog)
            return front_failed(console, dialog.message);
        if (!append_job(session.job))
            return front_failed(console, std::string("cannot write the job control file ") + job_control_file_name);
        clear_screen(console);
        if (!ask_yes_no(console, "Another? (Y/N) ")) break;
    }
    return start_interpreter(console);
}
