/*
 * Asks the questions that settle a job's report options and period, and puts the answers into the
 * job record that the caller passes in. Most are plain yes or no questions that set one flag. The
 * period questions depend on each other: the starting date must be in the job before the time zone
 * is asked, and both before delta T. Fields that a function does not set keep the values they had.
 */
#include "front/transit_options.h"

#include <cstdio>

#include "common/number_form.h"
#include "common/time_zones.h"
#include "front/answers.h"
#include "front/front_tables.h"
#include "front/natal_dialog.h"
#include "front/number_groups.h"
#include "front/zone_delta_t.h"

void ask_print_natal_chart(Console& console, Job& job) {
    job.print_natal_chart =
        flag_of(ask_yes_no(console, "Do you wish the natal chart to print out? (Y/N) ... "));
}

void ask_ingresses(Console& console, Job& job) {
    job.transit_into_house = flag_of(ask_yes_no(
        console, "\nDo you want ingresses of transitors into houses delineated? (Y/N) "));
}

void ask_transit_transit(Console& console, Job& job) {
    job.transit_transit = flag_of(
        ask_yes_no(console, "\nDo you want any transit-transit contacts delineated? (Y/N) "));
}

std::string stored_date(int month, int day, int year) {
    char text[16];
    // Month and day take two characters and a four-digit year four, so a date fills 10 of the 16
    // bytes; snprintf would cut a longer text instead of overrunning the buffer.
    std::snprintf(text, sizeof text, "%2d/%2d/%04d", month, day, year);
    return text;
}

PeriodDate ask_period_date(Console& console, std::string_view lead) {
    for (;;) {
        show(console, std::string(lead) + " date for transits? (MM/DD/YYYY) ");
        // The prompt is 41 characters long with "Starting" and 39 with "Ending"; the fixed column
        // lines up the two answers.
        move_to_column(console, 42);
        const NumberGroups g = parse_number_groups(read_line(console));
        const double month = rounded(g.values[1]);
        const double day = rounded(g.values[2]);
        const double year = rounded(g.values[3]);
        // Month and year have to be in range before the length of the month is asked for, and the
        // day is tested against that length last.
        if (month < 1 || month > 12) {
            show_line(console, month_out_of_range);
            continue;
        }
        if (year < first_year || year > last_year) {
            show_line(console, year_out_of_range);
            continue;
        }
        const int length = month_length(static_cast<int>(month), static_cast<int>(year));
        if (day < 1 || day > length) {
            show_line(console, std::string(day_out_of_range) + number_form(static_cast<float>(length)));
            continue;
        }
        PeriodDate date;
        date.month = static_cast<int>(month);
        date.day = static_cast<int>(day);
        date.year = static_cast<int>(year);
        date.stored = stored_date(date.month, date.day, date.year);
        date.display = date_display(date.month, date.day, date.year);
        return date;
    }
}

void ask_time_zone(Console& console, Job& job) {
    const ZoneAnswer zone = ask_zone(console, "Time zone abbreviation .............. ", false);
    // A zone name is kept in place of the abbreviation, and its hours are taken from the starting
    // date, which must already be set.
    if (!zone.zone_name.empty()) {
        // Every printed time follows the zone's offset at its own instant; the hours kept with
        // the job are those in force at noon Greenwich time of the starting date.
        job.zone_abbreviation = zone.zone_name;
        job.zone_hours_west = period_zone_hours_west(zone.zone_name, job.starting_date);
        show_line(console, "    Hours from Greenwich ............" + number_form_bare(job.zone_hours_west) +
                               " at the start, each time in the zone's time of its moment");
        return;
    }
    job.zone_abbreviation = zone.abbreviation;
    // An abbreviation the routine does not know has its hours asked, so that report times are
    // never silently those of another zone.
    if (const auto known = known_zone_hours(job.zone_abbreviation)) job.zone_hours_west = *known;
    else job.zone_hours_west = ask_zone_hours(console);
    show_line(console, "    Hours from Greenwich ............" + number_form_bare(job.zone_hours_west));
}

float period_zone_hours_west(const std::string& zone_name, const PeriodDate& starting_date) {
    // Noon is given as 12 * 3600 = 43200 seconds into the day. If no moment is found for the zone,
    // the result is 0 hours.
    const std::optional<ZoneMoment> moment = zone_at_instant(
        zone_name, instant_of(starting_date.year, starting_date.month, starting_date.day, 12 * 3600));
    return moment ? hours_west_of(moment->offset_seconds) : 0.0f;
}

void ask_period_delta_t(Console& console, Job& job) {
    // The abbreviation is padded to four characters, so the two blanks are part of the comparison.
    // For this zone delta T is 0 and no line is shown.
    if (job.zone_abbreviation == "ET  ") {
        job.delta_t_text = "0";
        return;
    }
    // One value, taken at the starting date, serves the whole period.
    const int16_t seconds = delta_t_quiet(console, job.starting_date.month, job.starting_date.day,
                                          job.starting_date.year);
    job.delta_t_text = plain_number(seconds);
    show_line(console, "    Delta T for period of transits .. " + job.delta_t_text + " seconds");
}

void ask_interpretations(Console& console, Job& job) {
    show(console, "Do you want the interpretation text printed out? ");
    const std::string answer = ask(console, "(Y/N, default is Y) ");
    // Only an answer that begins with N or n turns the text off; an empty or any other answer
    // means yes, and the question is not repeated.
    job.print_interpretations = (!answer.empty() && upper_case(answer.substr(0, 1)) == "N") ? no : yes;
}

void ask_precession(Console& console, Job& job) {
    job.precession_correction =
        flag_of(ask_yes_no(console, "\nCorrect transits for precession? (Y/N) "));
}
