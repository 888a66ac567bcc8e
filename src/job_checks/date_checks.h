#pragma once
// The dates of a job: the birth date of the natal data (item 2) and the two dates of the period,
// with the month names and lengths they are checked and shown with. Both take M/D/YYYY, month
// first, through the number-group parser, and YYYY-MM-DD (ISO 8601); where the caller knows
// today's date, "today" and "tomorrow" too. They give the same messages; the birth date tests the
// year first, the period's dates the month first.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/calendar.h"
#include "common/state_block.h"
#include "formats/natal_data_file.h"
#include "job_checks/checked.h"

// Births and periods lie in the years a natal data file can hold.
constexpr int first_year = first_birth_year;
constexpr int last_year = last_birth_year;

inline constexpr std::string_view year_out_of_range = "Year must be between 1800 and 2100";
inline constexpr std::string_view month_out_of_range = "Month must be between 1 and 12";
// Followed by the month's length in the number form: "Day must be between 1 and 28 ".
inline constexpr std::string_view day_out_of_range = "Day must be between 1 and";
inline constexpr std::string_view date_form = "M/D/YYYY (month first) or YYYY-MM-DD";
inline constexpr std::string_view date_form_with_today = "M/D/YYYY (month first), YYYY-MM-DD, today or tomorrow";

// The forms a date is typed in beyond M/D/YYYY and YYYY-MM-DD: with today's date given, "today"
// and "tomorrow" (in any case). The dialog gives none: the suite keeps no clock of its own there.
struct DateForms {
    std::optional<CalendarDate> today;
};
// Today's date on this machine's clock, in its local time.
DateForms dates_from_today();
// The day after a date.
CalendarDate day_after(const CalendarDate& date);

// "Jan." to "Dec.", four characters each.
std::string_view month_name(int month);
// Item 2 of the natal data.
Checked<CalendarDate> check_birth_date(std::string_view typed);
Checked<CalendarDate> check_birth_date_in(const DateForms& forms, std::string_view typed);

enum class PeriodEnd { starting, ending };
// The stored text of a period date, " 3/ 5/1985" (entries 7 and 8 of the job).
Checked<std::string> check_period_date(std::string_view typed, PeriodEnd end, const DateForms& forms = {});

// " 3/ 5/1985": month and day two characters each, a blank before one digit.
std::string stored_date(int month, int day, int year);
// "Jan. 5, 1950": the month name, the day with its leading blank, "," and the year likewise.
std::string date_display(int month, int day, int year);
// The display form of a stored date; empty when the text is no date.
std::string period_date_display(std::string_view stored);
