// QXREPORT: works through the days of the job's period one calendar year at a time, searches
// each day, prints each day once all days that can contribute to it are searched, pauses for
// missing ephemeris days, moves on into the next year and finishes the job.
#include "stages/report/stage.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "formats/chart_file_layout.h"
#include "formats/ephemeris_mode.h"
#include "common/files.h"
#include "common/number_form.h"
#include "formats/print_mark.h"
#include "common/stage_runner.h"
#include "common/time_zones.h"
#include "stages/report/ephemeris_window.h"
#include "stages/report/page_layout.h"
#include "stages/report/precise_timing.h"
#include "stages/report/printed_events.h"
#include "stages/report/progressed_search.h"
#include "stages/report/sky_events.h"
#include "stages/report/transit_search.h"
#include "formats/file_names.h"
#include "formats/job_control_file.h"

namespace report {
namespace {


struct ReportRun {
    StageStateBlock& block;
    Console& console;
    ReportPage page;
    PairSelections selections;
    DayWindow window;
    bool window_filled = false;  // the first day searched in a pass fills, later days advance
    bool sidereal = false;       // bit 4 of the chart flags
    int day_shift = 0;           // -1 or 0
    std::optional<PreciseContext> precise{};  // precise mode, from the first day searched
    long starting_date_key = 0;  // the job's period, year * 10000 + month * 100 + day
    long ending_date_key = 0;
    std::optional<TechniqueRun> techniques;  // the job's progressions, directions and returns
    SkyEventRun sky{};                       // on only for a job that asks for sky events
};

long date_key(const JobDate& d) {
    return (static_cast<long>(d.year) * 100 + d.month) * 100 + d.day;
}

// The job's dates were checked by the job interpreter; a date that is none counts as 0.
long job_date_key(const std::string& text) {
    const std::optional<JobDate> date = parse_job_date(text);
    return date ? date_key(*date) : 0;
}

bool reported_day_in_period(const ReportRun& run) {
    return run.page.date_key >= run.starting_date_key && run.page.date_key <= run.ending_date_key &&
           run.page.date_key / 10000 >= run.block.current_year;
}

std::optional<Transfer> day_steps(ReportRun& run, bool check_day) {
    StageStateBlock& block = run.block;
    date_of_current_day(block, run.page, run.day_shift);
    const bool fill = !run.window_filled;
    const WindowOutcome outcome =
        fill ? fill_window(run.window, block) : advance_window(run.window, block, check_day);
    if (outcome == WindowOutcome::pause_for_days) {
        block.chart_request = no;
        block.ephemeris_request = no;
        if (run.console.column != 1) show_line(run.console);
        show_line(run.console, "Pausing to compute missing ephemeris data ...");
        return hand_over(StageName::qxcalc);
    }
    if (outcome == WindowOutcome::file_unreadable)
        return fatal(run.console,
                     "Ephemeris file " + block.ephemeris_file_name + " cannot be read; job stopped.");
    run.window_filled = true;
    if (is_yes(block.compare_with_chart) && is_yes(block.precession_correction))
        correct_working_points(block);
    if (run.sidereal) sidereal_conversion(run.window, block, fill ? 0 : 5);
    // A precise year file means precise mode: the search in double on the tracks of its samples.
    PreciseContext* precise = nullptr;
    if (mode_of_year_file(block.ephemeris_file_name) == EphemerisMode::precise) {
        if (!run.precise) {
            Outcome<PreciseContext> opened = open_precise_context(block);
            if (!opened) return fatal(run.console, opened.message + " Job stopped.");
            run.precise = std::move(*opened);
        }
        precise = &*run.precise;
        start_precise_day(*precise, block);
    }
    run.window.precise = precise;
    if (const Outcome<Done> searched =
            search_day(block, run.console, run.window, run.selections, run.page.date_text, precise);
        !searched)
        return fatal(run.console, searched.message + " Job stopped.");
    if (run.sky.on)
        if (const Outcome<Done> searched = search_sky_day(block, run.console, run.sky, run.page.date_text); !searched)
            return fatal(run.console, searched.message + " Job stopped.");
    if (run.techniques) {
        if (const Outcome<Done> searched = search_techniques(*run.techniques, block, run.console, run.page.date_text);
            !searched)
            return fatal(run.console, searched.message + " Job stopped.");
    }
    return std::nullopt;
}

void delete_temporary_files(const StageStateBlock& block) {
    if (block.chart_file_name.starts_with(temporary_natal_prefix)) {
        if (exists_removing_empty(temporary_natal_name)) delete_file(temporary_natal_name);
        if (exists_removing_empty(temporary_chart_name)) delete_file(temporary_chart_name);
    }
    if (block.format_file_name.starts_with(format_temporary_prefix) && exists_removing_empty(block.format_file_name))
        delete_file(block.format_file_name);
}

// The job control file is shortened first and the temporary files deleted after, so a run
// stopped in between never repeats a job whose files are gone.
Transfer complete_job(ReportRun& run) {
    StageStateBlock& block = run.block;
    const Outcome<bool> jobs_left = remove_first_job();
    if (!jobs_left) return fatal(run.console, jobs_left.message);
    // The print mark goes only once the job control file is gone for good: a mark without the
    // file it was taken for is never used.
    if (!*jobs_left) drop_mark();
    delete_temporary_files(block);
    block.wheel_printed = no;
    return fresh_start(*jobs_left ? StageName::qxprep : StageName::qxfront);
}

void empty_pending(StageStateBlock& block) {
    block.pending_phenomena_count = 0;
    for (int n = 1; n <= pending_limit; ++n) block.pending_phenomena[n].clear();
}

void enter_next_year(StageStateBlock& block) {
    empty_pending(block);
    block.current_year = static_cast<int16_t>(block.current_year + 1);
    block.leap_year = leap_year_of(block.current_year);
    block.first_day = 1;
    const JobDate ending = parse_job_date(block.ending_date).value_or(JobDate{});
    const int16_t ending_leap = leap_year_of(ending.year);
    if (block.current_year < ending.year) {
        block.year_end_crossed = yes;
        block.last_day = static_cast<int16_t>(365 + block.leap_year);
    } else {
        block.year_end_crossed = no;
        const int month = std::max(1, std::min<int>(ending.month, 12));
        const int day = std::max(0, std::min<int>(ending.day, 31));
        block.last_day = static_cast<int16_t>(
            day_of_year(static_cast<int16_t>(month), static_cast<int16_t>(day), ending_leap) + 1);
    }
}

Transfer journal_failed(Console& console) {
    return fatal(console, std::string("The event journal ") + event_journal_file_name +
                              " cannot be written; the job stays in I!FCF.");
}

// A stage resumed after a pause at a day past the priming day: the computation stage has made
// the paused day the first day, and the day before it was searched before the pause. Its
// phenomena are already pending or printed, so that day is not searched again.
bool resumed_after_searched_day(const StageStateBlock& block) {
    return is_yes(block.report_resume) && block.current_day == block.first_day;
}

// The selections of the first pass are read by the stage's start.
Transfer run_passes(ReportRun& run) {
    StageStateBlock& block = run.block;
    bool day_before_searched = resumed_after_searched_day(block);
    bool selections_read = true;
    for (;;) {
        if (!selections_read) {
            const Outcome<PairSelections> read = read_pair_selections(block);
            if (!read) return fatal(run.console, read.message);
            run.selections = *read;
        }
        selections_read = false;
        if (!is_yes(block.report_resume)) page_header(run.page, block);
        run.window_filled = false;
        // A report in a zone of the tz database also searches the day before: its first printed
        // day may begin on the Greenwich day before when the zone lies east.
        if ((run.day_shift == 0 || !run.page.zone_name.empty()) && !day_before_searched) {
            block.current_day = static_cast<int16_t>(block.first_day - 1);
            if (std::optional<Transfer> t = day_steps(run, true)) return *t;
        }
        for (int d = block.first_day; d <= block.last_day; ++d) {
            block.current_day = static_cast<int16_t>(d);
            if (std::optional<Transfer> t = day_steps(run, true)) return *t;
            if (reported_day_in_period(run)) print_day(run.page, block, run.window, run.day_shift);
        }
        if (run.day_shift != 0) {
            // The extra day completes the last day of the year; its window's last slot feeds
            // no computation, so that day is not looked up in the day map.
            block.current_day = static_cast<int16_t>(block.last_day + 1);
            if (std::optional<Transfer> t = day_steps(run, false)) return *t;
            if (reported_day_in_period(run)) print_day(run.page, block, run.window, run.day_shift);
        }
        block.report_resume = no;
        day_before_searched = false;
        page_end(run.page, block);
        if (!is_yes(block.year_end_crossed)) {
            if (!close_printer_to_disk(run.page.printer))
                return fatal(run.console, "Printer output failed; the job stays in I!FCF.");
            if (!close_event_journal(run.page.journal)) return journal_failed(run.console);
            return complete_job(run);
        }
        enter_next_year(block);
        if (!locate_year_file(block, run.console)) return hand_over(StageName::qxcalc);
        if (const Outcome<Done> loaded = load_day_map(block); !loaded)
            return fatal(run.console, loaded.message + "; job stopped.");
    }
}

}  // namespace

Transfer run_report_stage(StageStateBlock& block, Console& console) {
    block.ephemeris_request = no;
    ReportRun run{block, console, {}, {}, {}, false, false, 0, std::nullopt, 0, 0, std::nullopt};
    for (int i = 1; i <= 16; ++i) block.working_positions[i] = block.natal_positions[i];
    for (int h = 1; h <= 13; ++h) block.working_cusps[h] = block.natal_cusps[h];
    run.sidereal = (block.chart_flags & chart_flag_sidereal) != 0;
    run.day_shift = is_yes(block.day_shift) ? -1 : 0;
    if (is_zone_name(block.time_zone_abbreviation)) run.page.zone_name = block.time_zone_abbreviation;
    run.starting_date_key = job_date_key(block.starting_date);
    run.ending_date_key = job_date_key(block.ending_date);
    // A block from a fresh start names no format file: the stage was started without a job.
    if (block.format_file_name.empty())
        return fatal(console, "No job is prepared for the report; start the run with QXFRONT.");
    // The checks come before the printer is opened, so a stage that cannot go on prints nothing.
    const Outcome<PairSelections> selections = read_pair_selections(block);
    if (!selections) return fatal(console, selections.message);
    run.selections = *selections;
    run.sky = sky_event_run(block);
    Outcome<std::optional<TechniqueRun>> techniques = technique_run(block);
    if (!techniques) return fatal(console, techniques.message + " Job stopped.");
    run.techniques = std::move(*techniques);
    if (run.techniques) run.page.techniques = &*run.techniques;
    run.page.printer = open_printer();
    run.page.journal = open_event_journal();
    if (run.page.journal.handle && !is_yes(block.report_resume) && block.report_page_number == 1)
        record_report_job(run.page.journal, block, run.sky.on);

    const Transfer transfer = run_passes(run);
    const bool printed_well =
        run.page.printer.handle ? close_printer(run.page.printer) : !run.page.printer.failed;
    if (!printed_well && transfer.kind != Transfer::Kind::end_run)
        return fatal(console, "Printer output failed; the job stays in I!FCF.");
    if (!close_event_journal(run.page.journal) && transfer.kind != Transfer::Kind::end_run)
        return journal_failed(console);
    return transfer;
}

}  // namespace report

Transfer qxreport_stage(StageStateBlock& block, Console& console) {
    return report::run_report_stage(block, console);
}
