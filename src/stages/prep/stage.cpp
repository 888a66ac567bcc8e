// QXPREP, the job interpreter: turns the first job of the job control file into a ready stage
// state block. Each visit runs the whole sequence from the top; the files and flags earlier
// visits left (chart file present, wheel printed) make it get further.
#include "stages/prep/stage.h"

#include "common/time_zones.h"
#include "common/console.h"
#include "formats/ephemeris_cache.h"
#include "formats/ephemeris_mode.h"
#include "common/files.h"
#include "formats/print_mark.h"
#include "common/stage_runner.h"
#include "stages/prep/aspect_table.h"
#include "stages/prep/chart_data.h"
#include "stages/prep/chart_name.h"
#include "stages/prep/job_checks.h"
#include "formats/job_control_file.h"
#include "stages/prep/period.h"
#include "stages/prep/return_charts.h"
#include "formats/technique_request.h"
#include "formats/year_file.h"

namespace {

// The job's values go into the block; print natal chart stays with this stage.
void take_job(const JobRecord& job, StageStateBlock& block) {
    block.compare_with_chart = job.compare_with_chart;
    block.transit_transit_delineation = job.transit_transit_delineation;
    block.transit_into_house_delineation = job.transit_into_house_delineation;
    block.chart_file_name = job.input_file_name;
    block.format_file_name = job.format_file_name;
    block.starting_date = job.starting_date;
    block.ending_date = job.ending_date;
    block.time_zone_abbreviation = job.time_zone_abbreviation;
    block.hours_from_greenwich = job.hours_from_greenwich;
    block.delta_t = job.delta_t;
    block.day_shift = day_shift_of(job.hours_from_greenwich, job.delta_t);
    if (is_zone_name(job.time_zone_abbreviation)) {
        // A report in a zone of the tz database is searched in Greenwich time, and each time is
        // turned into the zone's time of its moment when its day is printed (report stage).
        block.hours_from_greenwich = 0;
        block.day_shift = yes;
    }
    block.print_interpretations = job.print_interpretations;
    block.precession_correction = job.precession_correction;
    block.techniques = job.techniques;
    block.return_place = job.return_place;
    block.sky_events = job.sky_events;
}

// The job's chart, loaded into the block; the computation stage is asked for it when it is not
// there or was computed in the other ephemeris mode, and a damaged chart stops the job in either
// mode. Nothing when the chart is loaded.
std::optional<Transfer> take_chart(StageStateBlock& block, Console& console, EphemerisMode mode) {
    block.chart_file_name = chart_file_name_of(block.chart_file_name);
    const std::string kept = "; the job control file " + std::string(job_control_file_name) + " is kept";
    bool computed = exists_removing_empty(block.chart_file_name);
    if (computed) {
        const Outcome<bool> precise = chart_file_is_precise(block.chart_file_name);
        if (!precise) return fatal(console, precise.message + kept);
        computed = *precise == (mode == EphemerisMode::precise);
    }
    if (!computed) {
        block.chart_request = yes;
        show_line(console, "Creating chart file " + block.chart_file_name + " ...");
        return hand_over(StageName::qxcalc);
    }
    if (const Outcome<Done> loaded = load_chart_data(block.chart_file_name, block); !loaded)
        return fatal(console, loaded.message + kept);
    return std::nullopt;
}

// The year file of the job's first year with its day map, for the report stage; the computation
// stage is asked for the file when it is missing.
Transfer take_year_file(StageStateBlock& block, Console& console, const std::string& year, EphemerisMode mode,
                        const std::string& year_folder) {
    const YearFileLookup year_file = find_year_file(year, mode, year_folder);
    block.ephemeris_file_name = year_file.name;
    if (!year_file.notice.empty()) show_line(console, year_file.notice);
    if (!year_file.present) {
        block.ephemeris_request = yes;
        show_line(console, "Initializing ephemeris file for year " + year + " ...");
        return hand_over(StageName::qxcalc);
    }
    if (!load_day_map(block.ephemeris_file_name, block.ephemeris_day_map))
        return fatal(console, "Ephemeris file " + block.ephemeris_file_name + " cannot be read");
    return hand_over(StageName::qxreport);
}

}  // namespace

Transfer qxprep_stage(StageStateBlock& block, Console& console) {
    block.chart_request = no;
    block.ephemeris_request = no;
    clear_screen(console);

    const Outcome<JobRecord> read = read_first_job();
    if (!read) return fatal(console, read.message);
    const JobRecord& job = *read;
    take_job(job, block);
    const std::string year = year_text(job.starting_date);
    if (!is_period(job.starting_date, job.ending_date))
        return fatal(console, std::string("Job control file ") + job_control_file_name +
                                  ": the dates '" + job.starting_date + "' and '" +
                                  job.ending_date + "' are not a period");
    block.current_year = parse_job_date(job.starting_date)->year;  // the value of the year text
    const Outcome<std::string> named = temporary_name_rule(job.input_file_name);
    if (!named)
        return fatal(console, named.message + "; the job control file " + job_control_file_name +
                                  " is kept");
    block.chart_file_name = *named;

    const bool with_chart = is_yes(block.compare_with_chart);
    const Outcome<EphemerisMode> checked_mode = read_working_directory_mode();
    if (!checked_mode) return fatal(console, checked_mode.message);
    const EphemerisMode mode = *checked_mode;
    if (with_chart)
        if (std::optional<Transfer> ended = take_chart(block, console, mode)) return *ended;

    set_up_period(block);
    block.report_line_count = 0;
    block.report_page_number = 1;

    // Every check that can stop the job runs before anything of it is printed; the aspect
    // table's notices wait for the visit after the wheel. A wheel needs a chart, so a job
    // without one never asks for it.
    const bool wheel_due = with_chart && !is_yes(block.wheel_printed) && is_yes(job.print_natal_chart);
    // The wheel of each return chart follows the natal one, each on a visit of its own, and the
    // notices wait for the visit that goes on to the report.
    const std::optional<TechniqueRequest> request = technique_request_of(job.techniques, job.return_place);
    const bool return_wheels = with_chart && is_yes(job.print_natal_chart) && request && request->returns();
    if (std::optional<Transfer> ended = load_aspect_table(
            block, console, wheel_due || return_wheels ? AspectNotices::held_back : AspectNotices::shown))
        return *ended;
    // Where the year files are: the ephemeris cache the directory's setting names, or the
    // directory itself.
    const Outcome<std::string> year_folder = year_file_folder();
    if (!year_folder) return fatal(console, year_folder.message + " Job stopped.");
    if (std::optional<Transfer> ended = check_job_inputs(job, *year_folder, console)) return *ended;
    // The return charts are written on the visit before the first wheel, or the only visit.
    std::vector<std::string> return_charts;
    if (with_chart)
        if (const Outcome<Done> made = make_return_charts(block, !is_yes(block.wheel_printed), return_charts); !made)
            return fatal(console, made.message + " Job stopped; the job control file " +
                                      std::string(job_control_file_name) + " is kept.");
    if (!mark_job_start())
        return fatal(console, std::string("The print mark ") + print_mark_file + " cannot be written; job stopped.");
    if (wheel_due) return hand_over(StageName::qxwheel);
    if (return_wheels) {
        if (static_cast<std::size_t>(block.return_wheels_printed) < return_charts.size()) {
            // The wheel stage prints the chart the block names; the next visit names the job's again.
            block.chart_file_name = return_charts[static_cast<std::size_t>(block.return_wheels_printed)];
            block.return_wheels_printed = static_cast<int16_t>(block.return_wheels_printed + 1);
            return hand_over(StageName::qxwheel);
        }
        if (std::optional<Transfer> ended = load_aspect_table(block, console, AspectNotices::shown)) return *ended;
    }

    return take_year_file(block, console, year, mode, *year_folder);
}
