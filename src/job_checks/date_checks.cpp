/*
 * Turns typed text into a checked calendar date and formats dates for storage and display. Both
 * checks share one path: the text is read as month, day and year in doubles, the year and month
 * are range-tested, then the day is tested against that month's length, and only then are the
 * values narrowed to integers. A refusal carries the list of accepted forms, which depends on
 * whether the caller supplied today's date. The two checks differ in which test runs first and in
 * what they return, a date or its stored text.
 */
#include "job_checks/date_checks.h"

#include <cstdio>
#include <ctime>

#include "common/calendar.h"
#include "common/console.h"
#include "common/number_form.h"
#include "formats/job_control_file.h"
#include "job_checks/job_numbers.h"
#include "job_checks/number_groups.h"

std::string_view month_name(int month) { return month_abbreviation(month); }

namespace {

// The fields are doubles so that a long run of digits can be range-tested before it is converted
// to an integer type.
struct TypedDate {
    double month, day, year;
};

std::string_view without_blanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool all_digits(std::string_view text, std::size_t least, std::size_t most) {
    if (text.size() < least || text.size() > most) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// YYYY-MM-DD, the year of four digits: an answer M/D/YYYY never begins so (its month would be
// above 12), so the two forms never meet.
std::optional<TypedDate> iso_date(std::string_view text) {
    // A missing first hyphen leaves both positions at npos, so one test rejects text with fewer
    // than two hyphens. With three, as in 1985-03-05-1, the day part is "05-1" and fails the digit
    // test.
    const std::size_t first = text.find('-');
    const std::size_t second = first == std::string_view::npos ? first : text.find('-', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const std::string_view year = text.substr(0, first);
    const std::string_view month = text.substr(first + 1, second - first - 1);
    const std::string_view day = text.substr(second + 1);
    // This must come before std::stod, which throws on text that is not a number. In 3-5-1985 the
    // year part is "3", so the answer falls through to the number groups and is read month first.
    if (!all_digits(year, 4, 4) || !all_digits(month, 1, 2) || !all_digits(day, 1, 2)) return std::nullopt;
    return TypedDate{std::stod(std::string(month)), std::stod(std::string(day)), std::stod(std::string(year))};
}

TypedDate date_of(const CalendarDate& d) { return {double(d.month), double(d.day), double(d.year)}; }

TypedDate typed_date(std::string_view typed, const DateForms& forms) {
    const std::string_view text = without_blanks(typed);
    // The order matters: the number groups would read 1985-03-05 as month 1985, day 3, year 5.
    if (const std::optional<TypedDate> iso = iso_date(text)) return *iso;
    if (forms.today) {
        const std::string word = upper_case(text);
        if (word == "TODAY") return date_of(*forms.today);
        if (word == "TOMORROW") return date_of(day_after(*forms.today));
    }
    // Text without digits gives three zeros, so "today" without a supplied date ends as an
    // ordinary range refusal.
    const NumberGroups g = parse_number_groups(typed);
    return {rounded(g.values[1]), rounded(g.values[2]), rounded(g.values[3])};
}

std::string_view form_of(const DateForms& forms) { return forms.today ? date_form_with_today : date_form; }

bool year_in_range(const TypedDate& d) { return d.year >= first_year && d.year <= last_year; }
bool month_in_range(const TypedDate& d) { return d.month >= 1 && d.month <= 12; }

// The day is tested last, against the month's length in the date's year.
std::optional<std::string> day_refusal(const TypedDate& d) {
    // Callers must have tested month and year first; both are converted to int here and select the
    // month's length.
    const int length = month_length(static_cast<int>(d.month), static_cast<int>(d.year));
    if (d.day >= 1 && d.day <= length) return std::nullopt;
    return std::string(day_out_of_range) + number_form(static_cast<float>(length));
}

}  // namespace

// If the local time cannot be had, the result holds no date, and "today" and "tomorrow" are then
// neither accepted nor offered in the form text.
DateForms dates_from_today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return {};
    return {CalendarDate{static_cast<int16_t>(local.tm_mon + 1), static_cast<int16_t>(local.tm_mday),
                         static_cast<int16_t>(local.tm_year + 1900)}};
}

CalendarDate day_after(const CalendarDate& date) {
    CalendarDate next = date;
    // The carry runs from day to month to year: 12/31/1999 becomes day 32, then month 13, then
    // 1/1/2000. From the last accepted year it can reach a year that the checks refuse.
    if (++next.day > month_length(next.month, next.year)) {
        next.day = 1;
        if (++next.month > 12) {
            next.month = 1;
            ++next.year;
        }
    }
    return next;
}

Checked<CalendarDate> check_birth_date(std::string_view typed) { return check_birth_date_in({}, typed); }

Checked<CalendarDate> check_birth_date_in(const DateForms& forms, std::string_view typed) {
    const TypedDate d = typed_date(typed, forms);
    const std::string_view form = form_of(forms);
    const auto refused = [form](std::string message) { return Refused{"Date", form, std::move(message)}; };
    // The first failing test decides the message: 13/40/1700 is refused here for its year, but as
    // a period date for its month.
    if (!year_in_range(d)) return refused(std::string(year_out_of_range));
    if (!month_in_range(d)) return refused(std::string(month_out_of_range));
    if (auto message = day_refusal(d)) return refused(*message);
    return CalendarDate{static_cast<int16_t>(d.month), static_cast<int16_t>(d.day), static_cast<int16_t>(d.year)};
}

Checked<std::string> check_period_date(std::string_view typed, PeriodEnd end, const DateForms& forms) {
    const TypedDate d = typed_date(typed, forms);
    const std::string_view item = end == PeriodEnd::starting ? "Starting date" : "Ending date";
    const std::string_view form = form_of(forms);
    const auto refused = [item, form](std::string message) { return Refused{item, form, std::move(message)}; };
    if (!month_in_range(d)) return refused(std::string(month_out_of_range));
    if (!year_in_range(d)) return refused(std::string(year_out_of_range));
    if (auto message = day_refusal(d)) return refused(*message);
    return stored_date(static_cast<int>(d.month), static_cast<int>(d.day), static_cast<int>(d.year));
}

std::string stored_date(int month, int day, int year) {
    char text[16];
    // Dates that passed the checks take 10 characters, which fit the buffer with its terminator.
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
