/*
 * Leads the operator through one job, from the menu to the review, storing the answers in
 * session.job as they come. The menu's choice decides whether the natal input file and the chart
 * questions are asked at all, while a format file is needed in either case. A failure in a file
 * step ends the dialog at once and is passed to the caller, with the answers given so far left in
 * the session.
 */
#include "stages/front/job_dialog.h"

#include "common/files.h"
#include "job_checks/job_files.h"
#include "job_checks/job_values.h"
#include "stages/front/answers.h"
#include "stages/front/file_dialog.h"
#include "stages/front/format_file.h"
#include "stages/front/job_review.h"
#include "stages/front/natal_dialog.h"
#include "stages/front/sky_event_question.h"
#include "stages/front/transit_options.h"

void job_menu(Console& console, JobRecord& job) {
    // A refused choice shows the menu again from its empty line, below the message.
    clear_screen(console);
    for (;;) {
        show_line(console);
        show_line(console, "Please choose one by number:");
        show_line(console, "    1.  Global transits for a single moment");
        show_line(console, "    2.  Transits compared against a chart");
        const Checked<bool> compare = check_menu_choice(read_line(console));
        if (compare) {
            put_job_values(job, {.compare_with_chart = *compare});
            return;
        }
        show_refusal(console, compare.refusal);
    }
}

Outcome<Done> input_file_dialog(Console& console, FrontSession& session) {
    const FileChoice file = file_dialog(console, session, FileKind::input);
    put_job_values(session.job, {.input_file_name = file.name});
    // An existing file already has its natal data, so there is nothing to enter and no chart to
    // delete.
    if (!file.new_data) return done();
    if (const Outcome<NatalEntry> entry = natal_data_dialog(console, file.name); !entry)
        return failure(entry.message);
    // Deleted only after the entry has succeeded, so a failed entry leaves the old chart in place.
    if (!delete_stale_chart(file.stale_chart))
        return failure("cannot delete the old chart file " + file.stale_chart);
    return done();
}

Outcome<Done> format_file_dialog(Console& console, FrontSession& session) {
    const FileChoice file = file_dialog(console, session, FileKind::format);
    put_job_values(session.job, {.format_file_name = file.name});
    if (file.new_data) return format_entry(console, session, file);
    return done();
}

Outcome<Done> job_dialog(Console& console, FrontSession& session) {
    JobRecord& job = session.job;
    job_menu(console, job);
    // job refers to session.job, so this reads the choice job_menu has just stored. Without a
    // chart, the three questions below are skipped and their earlier values stay.
    if (job.compare_with_chart != 0) {
        if (const Outcome<Done> input = input_file_dialog(console, session); !input) return input;
        ask_print_natal_chart(console, job);
        ask_ingresses(console, job);
        ask_transit_transit(console, job);
    }
    if (const Outcome<Done> format = format_file_dialog(console, session); !format) return format;
    put_job_values(job, {.starting_date = ask_period_date(console, "Starting")});
    put_job_values(job, {.ending_date = ask_period_date(console, "Ending")});
    show_line(console);
    ask_time_zone(console, job);
    ask_period_delta_t(console, job);
    show_line(console);
    ask_interpretations(console, job);
    ask_precession(console, job);
    if (session.ask_sky_events) ask_sky_events(console, job);
    // The review comes last, when the questions that apply to this job have been answered.
    job_review(console, session);
    return done();
}
