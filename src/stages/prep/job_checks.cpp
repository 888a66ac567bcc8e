#include "stages/prep/job_checks.h"

#include <algorithm>

#include "stages/calc/ephemeris_files.h"
#include "astronomy/planet_tables.h"
#include "common/calendar.h"
#include "common/files.h"
#include "formats/delineation_file.h"
#include "formats/ephemeris_mode.h"
#include "formats/format_file.h"
#include "formats/sky_event_options.h"
#include "formats/sky_event_texts.h"
#include "stages/prep/period.h"

namespace {

// The ephemeris of a year is computed from its days -2 to N + 3; a day either side covers the
// hours of the zone and delta T.
Outcome<Done> check_tables_cover_year(int16_t year) {
    const double first = julian_day(year, 1, 1, 0.0f, 0.0f, 0).julian_day - 3.0;
    const double last = julian_day(year, 12, 31, 0.0f, 0.0f, 0).julian_day + 4.0;
    return check_planet_tables_cover(first, last);
}

}  // namespace

std::optional<Transfer> check_job_inputs(const JobRecord& job, const std::string& year_folder, Console& console) {
    if (const Outcome<PairSelections> format = read_format_file(job.format_file_name, true); !format)
        return fatal(console, format.message);
    if (is_yes(job.print_interpretations)) {
        // The files the report can print from: the transit-natal and house texts against a chart,
        // the pair texts when they are asked for.
        const bool with_chart = is_yes(job.compare_with_chart);
        const Outcome<Done> texts =
            check_delineation_files(with_chart, is_yes(job.transit_transit_delineation),
                                    with_chart && is_yes(job.transit_into_house_delineation));
        if (!texts) return fatal(console, texts.message + " Job stopped.");
    }

    // Sky events print from their own texts.
    const bool sky_events = sky_event_choice(job.sky_events).sky_events;
    if (sky_events && is_yes(job.print_interpretations))
        if (const Outcome<Done> texts = check_sky_text_files(); !texts)
            return fatal(console, texts.message + " Job stopped.");

    const std::optional<JobDate> start = parse_job_date(job.starting_date);
    const std::optional<JobDate> end = parse_job_date(job.ending_date);
    if (!start || !end) return std::nullopt;  // the period check has spoken
    // In classic mode the sky events are found on places computed from the planet tables for
    // every day of the period (and the days the void Moon looks ahead), year files or not.
    if (sky_events && working_directory_mode() == EphemerisMode::classic) {
        const double first = julian_day(start->year, start->month, start->day, 0.0f, 0.0f, 0).julian_day - 3.0;
        const double last = julian_day(end->year, end->month, end->day, 0.0f, 0.0f, 0).julian_day + 7.0;
        if (const Outcome<Done> covered = check_planet_tables_cover(first, std::max(first, last)); !covered)
            return fatal(console, "The sky events of the period cannot be computed: " + covered.message + " Job stopped.");
    }
    // Years whose complete file is present need no computation; the tables cover a span of
    // years, so the first and the last year still to compute decide.
    std::optional<int16_t> first_missing;
    std::optional<int16_t> last_missing;
    for (int year = start->year; year <= std::max(start->year, end->year); ++year) {
        const std::string complete = complete_ephemeris_name(static_cast<int16_t>(year));
        if (exists_removing_empty(year_file_in(year_folder, complete))) continue;
        if (!first_missing) first_missing = static_cast<int16_t>(year);
        last_missing = static_cast<int16_t>(year);
    }
    for (const std::optional<int16_t>& year : {first_missing, last_missing}) {
        if (!year) continue;
        if (const Outcome<Done> covered = check_tables_cover_year(*year); !covered)
            return fatal(console, "The ephemeris of " + std::to_string(*year) +
                                      " cannot be computed: " + covered.message + " Job stopped.");
    }
    return std::nullopt;
}
