#include "job_checks/date_checks.h"

#include <cstdio>

#include "common/calendar.h"
#include "common/number_form.h"
#include "formats/job_control_file.h"
#include "job_checks/job_numbers.h"
#include "job_checks/number_groups.h"

std::string_view month_name(int month) { return month_abbreviation(month); }

namespace {

struct TypedDate {
    double month, day, year;
};

TypedDate typed_date(std::string_view typed) {
    const NumberGroups g = parse_number_groups(typed);
    return {rounded(g.values[1]), rounded(g.values[2]), rounded(g.values[3])};
}

bool year_in_range(const TypedDate& d) { return d.year >= first_year && d.year <= last_year; }
bool month_in_range(const TypedDate& d) { return d.month >= 1 && d.month <= 12; }

// The day is tested last, against the month's length in the date's year.
std::optional<std::string> day_refusal(const TypedDate& d) {
    const int length = month_length(static_cast<int>(d.month), static_cast<int>(d.year));
    if (d.day >= 1 && d.day <= length) return std::nullopt;
    return std::string(day_out_of_range) + number_form(static_cast<float>(length));
}

}  // namespace

Checked<CalendarDate> check_birth_date(std::string_view typed) {
    const TypedDate d = typed_date(typed);
    const auto refused = [](std::string message) { return Refused{"Date", date_form, std::move(message)}; };
    if (!year_in_range(d)) return refused(std::string(year_out_of_range));
    if (!month_in_range(d)) return refused(std::string(month_out_of_range));
    if (auto message = day_refusal(d)) return refused(*message);
    return CalendarDate{static_cast<int16_t>(d.month), static_cast<int16_t>(d.day), static_cast<int16_t>(d.year)};
}

Checked<std::string> check_period_date(std::string_view typed, PeriodEnd end) {
    const TypedDate d = typed_date(typed);
    const std::string_view item = end == PeriodEnd::starting ? "Starting date" : "Ending date";
    const auto refused = [item](std::string message) { return Refused{item, date_form, std::move(message)}; };
    if (!month_in_range(d)) return refused(std::string(month_out_of_range));
    if (!year_in_range(d)) return refused(std::string(year_out_of_range));
    if (auto message = day_refusal(d)) return refused(*message);
    return stored_date(static_cast<int>(d.month), static_cast<int>(d.day), static_cast<int>(d.year));
}

std::string stored_date(int month, int day, int year) {
    char text[16];
    std::snprintf(text, sizeof text, "%2d/%2d/%04d", month, day, year);
    return text;
}

std::string date_display(int month, int day, int year) {
    return std::string(month_name(month)) + number_form_bare(static_cast<float>(day)) + "," +
           number_form_bare(static_cast<float>(year));
}

std::string period_date_display(std::string_view stored) {
    const std::optional<JobDate> date = parse_job_date(stored);
    return date ? date_display(date->month, date->day, date->year) : std::string();
}
