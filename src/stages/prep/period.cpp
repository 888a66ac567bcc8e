/*
 * Turns the job's two date texts into the year, day range and flags the block carries. is_period
 * and set_up_period each parse the dates themselves, so neither relies on the other having run.
 * Only is_period also ties the year text to the parsed year.
 */
#include "stages/prep/period.h"

#include <cmath>

#include "common/calendar.h"
#include "common/number_form.h"

std::string year_text(std::string_view starting_date) {
    return std::string(starting_date.size() > 4 ? starting_date.substr(starting_date.size() - 4)
                                                : starting_date);
}

bool is_period(std::string_view starting_date, std::string_view ending_date) {
    const std::optional<JobDate> start = parse_job_date(starting_date);
    if (!start || !parse_job_date(ending_date)) return false;
    const std::string year = year_text(starting_date);
    if (year.size() != 4) return false;
    // The last four characters of 1/1/85 are 1/85, and the slash makes the answer false.
    for (char c : year)
        if (c < '0' || c > '9') return false;
    return std::floor(leading_number(year) + 0.5) == start->year;
}

bool set_up_period(StageStateBlock& block) {
    const std::optional<JobDate> start = parse_job_date(block.starting_date);
    const std::optional<JobDate> end = parse_job_date(block.ending_date);
    if (!start || !end) return false;
    block.leap_year = leap_year_of(start->year);
    block.current_year = start->year;
    block.first_day = day_of_year(start->month, start->day, block.leap_year);
    block.year_end_crossed = flag_of(start->year < end->year);
    // A crossed year end gives the starting year's own length, 365 or 366; otherwise the value is
    // one more than the ending date's day number.
    if (is_yes(block.year_end_crossed))
        block.last_day = static_cast<int16_t>(365 + block.leap_year);
    else
        block.last_day =
            static_cast<int16_t>(day_of_year(end->month, end->day, leap_year_of(end->year)) + 1);
    return true;
}

Flag day_shift_of(float hours_from_greenwich, int16_t delta_t_seconds) {
    // With 0 hours and a delta T of 57 seconds the difference is about -0.016, so the answer is
    // yes.
    return flag_of(hours_from_greenwich - static_cast<float>(delta_t_seconds) / 3600.0f < 0.0f);
}
