#pragma once
// The time zone routine (abbreviation to hours from Greenwich, positive west) and the delta T
// routine of the dialogs, in a loud form for the natal data dialog and a quiet form for the
// transit options; the values and their checks are the job checks' (zone_checks.h, delta_t.h).
#include <cstdint>
#include <string>
#include <string_view>

#include "common/console.h"
#include "job_checks/delta_t.h"
#include "job_checks/zone_checks.h"

inline constexpr std::string_view zone_hours_label = " 4. Hours from Greenwich (+ if W, - if E) ";
inline constexpr std::string_view delta_t_label = " 5. Delta T in seconds .................. ";

// Asks the hours with the label of item 4 until they are a number from -14 to 14.
float ask_zone_hours(Console& console);

// A short zone name that is also an abbreviation (UTC, CET): the label of item 4 offers the
// database's zone, which RETURN takes (nothing); typed hours keep the abbreviation, as before.
std::optional<float> ask_hours_or_zone(Console& console, const ZoneText& zone);

struct ZoneHours {
    float hours_west = 0;
    std::string display;  // the hours without a leading blank
};
// Loud form: a known zone shows its hours after the label of item 4, any other is asked.
ZoneHours zone_hours_loud(Console& console, std::string_view abbreviation);

struct DeltaT {
    int16_t seconds = 0;
    std::string display;
};
// Asks a whole number of seconds after the label of item 5 (the year 1800).
int16_t ask_delta_t(Console& console);
// Loud form for the natal date: "ET  " gives 0; 1801 to 2100 give the computed value; 1800
// asks, and the display shows the typed value.
DeltaT delta_t_loud(Console& console, int month, int day, int year, std::string_view abbreviation);
// Quiet form: the computed value, or the asked value for 1800.
int16_t delta_t_quiet(Console& console, int month, int day, int year);
