#pragma once
// The questions of a job about what its report contains and over which period: natal chart
// wheel, ingresses, transit-transit contacts, period dates, time zone, delta T, interpretations
// and precession.
#include <string>
#include <string_view>

#include "common/console.h"
#include "front/job.h"

void ask_print_natal_chart(Console& console, Job& job);
void ask_ingresses(Console& console, Job& job);
void ask_transit_transit(Console& console, Job& job);

// " 3/ 5/1985": month and day two characters each, a blank before one digit.
std::string stored_date(int month, int day, int year);
// lead is "Starting" or "Ending".
PeriodDate ask_period_date(Console& console, std::string_view lead);

// An abbreviation with its hours, or a zone name of the tz database (kept as entry 9).
void ask_time_zone(Console& console, Job& job);
// The hours from Greenwich, positive west, of a zone at noon Greenwich time of a date.
float period_zone_hours_west(const std::string& zone_name, const PeriodDate& starting_date);
void ask_period_delta_t(Console& console, Job& job);
void ask_interpretations(Console& console, Job& job);
void ask_precession(Console& console, Job& job);
