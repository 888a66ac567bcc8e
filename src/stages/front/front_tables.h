#pragma once
// The fixed tables of the job entry dialogs: month names, bodies and points, flag words, house
// systems and the delta T table.
#include <string_view>

#include "common/chart_points.h"
#include "common/delta_t.h"
#include "common/state_block.h"
#include "common/table.h"
#include "formats/natal_data_file.h"

struct BodyName {
    std::string_view name;
    std::string_view abbreviation;
};

// Numbered 1 (Sun) to 13 (Midheaven); bodies 1 to 11 can transit.
const Table<BodyName, 13>& body_names();

// "Jan." to "Dec.", four characters each.
std::string_view month_name(int month);
// 31, 28 + leap year, 31, ...; February follows the Gregorian rule of the year.
int month_length(int month, int year);

// "Yes" for any non-zero flag, "No" for 0.
std::string_view flag_word(Flag flag);

// Births and periods lie in the years a natal data file can hold.
constexpr int first_year = first_birth_year;
constexpr int last_year = last_birth_year;
static_assert(last_year == delta_t_last_computed_year);
