#include "stages/front/transit_options.h"

#include <cstdio>

#include "common/number_form.h"
#include "common/time_zones.h"
#include "stages/front/answers.h"
#include "stages/front/front_tables.h"
#include "stages/front/natal_dialog.h"
#include "stages/front/number_groups.h"
#include "stages/front/zone_delta_t.h"

void ask_print_natal_chart(Console& console, JobRecord& job) {
    job.print_natal_chart =
        flag_of(ask_yes_no(console, "Do you wish the natal chart to print out? (Y/N) ... "));
}

void ask_ingresses(Console& console, JobRecord& job) {
    job.transit_into_house_delineation = flag_of(ask_yes_no(
        console, "\nDo you want ingresses of transitors into houses delineated? (Y/N) "));
}

void ask_transit_transit(Console& console, JobRecord& job) {
    job.transit_transit_delineation = flag_of(
        ask_yes_no(console, "\nDo you want any transit-transit contacts delineated? (Y/N) "));
}

std::string stored_date(int month, int day, int year) {
    char text[16];
    std::snprintf(text, sizeof text, "%2d/%2d/%04d", month, day, year);
    return text;
}

std::string ask_period_date(Console& console, std::string_view lead) {
    for (;;) {
        show(console, std::string(lead) + " date for transits? (MM/DD/YYYY) ");
        move_to_column(console, 42);
        const NumberGroups g = parse_number_groups(read_line(console));
        const double month = rounded(g.values[1]);
        const double day = rounded(g.values[2]);
        const double year = rounded(g.values[3]);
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
        return stored_date(static_cast<int>(month), static_cast<int>(day), static_cast<int>(year));
    }
}

std::string period_date_display(std::string_view stored) {
    const std::optional<JobDate> date = parse_job_date(stored);
    return date ? date_display(date->month, date->day, date->year) : std::string();
}

void ask_time_zone(Console& console, JobRecord& job) {
    const ZoneAnswer zone = ask_zone(console, "Time zone abbreviation .............. ", false);
    float hours_west = 0;
    if (!zone.zone_name.empty()) {
        // Every printed time follows the zone's offset at its own instant; the hours kept with
        // the job are those in force at noon Greenwich time of the starting date.
        job.time_zone_abbreviation = zone.zone_name;
        hours_west = period_zone_hours_west(zone.zone_name, job.starting_date);
        show_line(console, "    Hours from Greenwich ............" + number_form_bare(hours_west) +
                               " at the start, each time in the zone's time of its moment");
    } else {
        job.time_zone_abbreviation = zone.abbreviation;
        // An abbreviation the routine does not know has its hours asked, so that report times
        // are never silently those of another zone.
        if (const auto known = known_zone_hours(job.time_zone_abbreviation)) hours_west = *known;
        else hours_west = ask_zone_hours(console);
        show_line(console, "    Hours from Greenwich ............" + number_form_bare(hours_west));
    }
    job.hours_from_greenwich = -hours_west;
}

float period_zone_hours_west(const std::string& zone_name, std::string_view starting_date) {
    // The starting date is asked before the zone; an empty one reads as 0/0/0.
    const JobDate date = parse_job_date(starting_date).value_or(JobDate{});
    const std::optional<ZoneMoment> moment =
        zone_at_instant(zone_name, instant_of(date.year, date.month, date.day, 12 * 3600));
    return moment ? hours_west_of(moment->offset_seconds) : 0.0f;
}

void ask_period_delta_t(Console& console, JobRecord& job) {
    if (job.time_zone_abbreviation == "ET  ") {
        job.delta_t = 0;
        return;
    }
    const JobDate date = parse_job_date(job.starting_date).value_or(JobDate{});
    job.delta_t = delta_t_quiet(console, date.month, date.day, date.year);
    show_line(console, "    Delta T for period of transits .. " + plain_number(job.delta_t) + " seconds");
}

void ask_interpretations(Console& console, JobRecord& job) {
    show(console, "Do you want the interpretation text printed out? ");
    const std::string answer = ask(console, "(Y/N, default is Y) ");
    job.print_interpretations = (!answer.empty() && upper_case(answer.substr(0, 1)) == "N") ? no : yes;
}

void ask_precession(Console& console, JobRecord& job) {
    job.precession_correction =
        flag_of(ask_yes_no(console, "\nCorrect transits for precession? (Y/N) "));
}
