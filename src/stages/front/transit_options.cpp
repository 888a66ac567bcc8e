/*
 * Puts the report questions to the operator and stores the checked answers in the job record
 * through put_job_values or put_techniques; ask_period_date alone returns its text to the caller.
 * The order matters: the time zone and delta T questions read the starting date from the record,
 * delta T also reads the zone abbreviation, and the techniques depend on whether the job is
 * compared with a chart. Those fields must therefore be filled before these functions run.
 */
#include "stages/front/transit_options.h"

#include "common/number_form.h"
#include "job_checks/birth_checks.h"
#include "job_checks/job_values.h"
#include "job_checks/place_checks.h"
#include "job_checks/technique_checks.h"
#include "stages/front/answers.h"
#include "stages/front/zone_delta_t.h"

void ask_print_natal_chart(Console& console, JobRecord& job) {
    put_job_values(job, {.print_natal_chart = ask_yes_no(console, "Do you wish the natal chart to print out? (Y/N) ... ")});
}

void ask_ingresses(Console& console, JobRecord& job) {
    put_job_values(job, {.transit_into_house_delineation = ask_yes_no(
                             console, "\nDo you want ingresses of transitors into houses delineated? (Y/N) ")});
}

void ask_transit_transit(Console& console, JobRecord& job) {
    put_job_values(job, {.transit_transit_delineation = ask_yes_no(
                             console, "\nDo you want any transit-transit contacts delineated? (Y/N) ")});
}

std::string ask_period_date(Console& console, std::string_view lead) {
    // Only the exact word "Starting" selects the rules of the starting date; any other lead is
    // checked as an ending date.
    const PeriodEnd end = lead == "Starting" ? PeriodEnd::starting : PeriodEnd::ending;
    for (;;) {
        show(console, std::string(lead) + " date for transits? (MM/DD/YYYY) ");
        move_to_column(console, 42);
        // A refused date shows its reason and is asked again. What is returned is the text the
        // check gives back, which need not be the text typed.
        const Checked<std::string> date = check_period_date(read_line(console), end);
        if (date) return *date;
        show_refusal(console, date.refusal);
    }
}

// The zone is settled in one of three ways, tried in this order: hours typed for a short name, a
// named zone of the database, or an abbreviation with known or asked hours.
void ask_time_zone(Console& console, JobRecord& job) {
    const ZoneText zone = ask_zone(console, "Time zone abbreviation .............. ", false);
    ReportZone report;
    std::optional<float> typed_hours;
    // RETURN here leaves typed_hours empty, so the zone name branch below takes over; typed hours
    // keep the abbreviation and drop the zone name.
    if (zone.short_name()) typed_hours = ask_hours_or_zone(console, zone);
    if (typed_hours) {
        report = {zone.abbreviation, *typed_hours};
        show_line(console, "    Hours from Greenwich ............" + number_form_bare(report.hours_west));
    } else if (!zone.zone_name.empty()) {
        // Every printed time follows the zone's offset at its own instant; the hours kept with
        // the job are those in force at noon Greenwich time of the starting date.
        report = {zone.zone_name, report_zone_hours_west(zone.zone_name, job.starting_date)};
        show_line(console, "    Hours from Greenwich ............" + number_form_bare(report.hours_west) +
                               " at the start, each time in the zone's time of its moment");
    } else {
        // An abbreviation the routine does not know has its hours asked, so that report times
        // are never silently those of another zone.
        const std::optional<float> known = known_zone_hours(zone.abbreviation);
        // The hours are asked only when the abbreviation is unknown; a known one goes straight to
        // the line that shows them.
        report = {zone.abbreviation, known ? *known : ask_zone_hours(console)};
        show_line(console, "    Hours from Greenwich ............" + number_form_bare(report.hours_west));
    }
    // The hours are still positive west at this point, 5 for a zone five hours west of Greenwich;
    // this function does not turn the sign for the record.
    put_job_values(job, {.zone = report});
}

void ask_period_delta_t(Console& console, JobRecord& job) {
    // Ephemeris Time has no difference to correct, so 0 is stored with no question and no line
    // shown.
    if (is_ephemeris_time(job.time_zone_abbreviation)) {
        put_job_values(job, {.delta_t = 0});
        return;
    }
    // A starting date that does not parse is replaced by a default JobDate, so the routine still
    // gets a month, day and year.
    const JobDate date = parse_job_date(job.starting_date).value_or(JobDate{});
    put_job_values(job, {.delta_t = delta_t_quiet(console, date.month, date.day, date.year)});
    // The value shown is read back from the record, so it has to be stored first.
    show_line(console, "    Delta T for period of transits .. " + plain_number(job.delta_t) + " seconds");
}

void ask_interpretations(Console& console, JobRecord& job) {
    show(console, "Do you want the interpretation text printed out? ");
    // Uses ask and not ask_yes_no, so that an empty answer reaches interpretations_of and can
    // stand for the default.
    put_job_values(job, {.print_interpretations = interpretations_of(ask(console, "(Y/N, default is Y) "))});
}

void ask_precession(Console& console, JobRecord& job) {
    put_job_values(job, {.precession_correction = ask_yes_no(console, "\nCorrect transits for precession? (Y/N) ")});
}

namespace {

// The place of returns asked as the birth place is asked, its coordinates checked as items 8 and
// 9 are; the atlas is not offered, for the place is not a birth place of a chart kept.
ReturnPlace ask_return_place(Console& console) {
    // Each answer is checked as it is typed, then the three together; if the whole is refused, the
    // questions begin again at the name.
    for (;;) {
        const std::string name = ask_checked(console, "    Place of returns .................... ", check_place);
        const auto coordinate = [&](Axis axis, std::string_view prompt) {
            return ask_checked(console, prompt, [axis](std::string_view typed) {
                return check_coordinate(axis, typed, {});
            });
        };
        const Coordinate latitude = coordinate(Axis::latitude, "    Latitude:   DD, N or S, MM, SS ...... ");
        const Coordinate longitude = coordinate(Axis::longitude, "    Longitude: DDD, E or W, MM, SS ...... ");
        const Checked<ReturnPlace> place = check_return_place(name, latitude, longitude);
        if (place) return *place;
        show_refusal(console, place.refusal);
    }
}

}  // namespace

void ask_techniques(Console& console, JobRecord& job) {
    TechniqueRequest request;
    // Without a chart the request stays as constructed and is still stored below, replacing what
    // the job asked for before.
    if (job.compare_with_chart != 0) {
        request.progressions = ask_yes_no(console, "\nDo you want secondary progressions delineated? (Y/N) ");
        if (request.progressions)
            request.naibod = ask_yes_no(console, "    Progressed Midheaven by the Naibod rate? (Y/N, N for the solar arc) ");
        request.directions = ask_yes_no(console, "Do you want solar arc directions delineated? (Y/N) ");
        request.solar_returns = ask_yes_no(console, "Do you want the solar returns of the period? (Y/N) ");
        request.lunar_returns = ask_yes_no(console, "Do you want the lunar returns of the period? (Y/N) ");
        // Asked only when returns are wanted; a yes leaves return_place unset, which stands for
        // the place of birth.
        if (request.returns() && !ask_yes_no(console, "    Return charts for the place of birth? (Y/N) "))
            request.return_place = ask_return_place(console);
    }
    put_techniques(job, request);
}
