#pragma once
// The job's period: dates of the form month/day/year, and the year fields of the stage state
// block worked out from the starting and ending dates.
#include <optional>
#include <string>
#include <string_view>

#include "common/state_block.h"

struct DateParts {
    int16_t month = 0;
    int16_t day = 0;
    int16_t year = 0;
    bool operator==(const DateParts&) const = default;
};

// The month before the first "/", the day between the first and the second, the year after the
// second, each rounded half up. Nothing when a part is missing or out of range (month 1 to 12,
// day 1 to 31, year 1 to 9999).
std::optional<DateParts> split_date(std::string_view date);

// The last 4 characters of the starting date, which name the year files.
std::string year_text(std::string_view starting_date);

// Both dates split and the starting date ends in the four digits of its year, which name the
// year files.
bool is_period(std::string_view starting_date, std::string_view ending_date);

// Sets leap year, current year, first day, year end crossed and last day from the block's
// starting and ending dates. False when either date does not split.
bool set_up_period(StageStateBlock& block);

// Yes when the report's hours from Greenwich less delta T in hours is below 0.
Flag day_shift_of(float hours_from_greenwich, int16_t delta_t_seconds);
