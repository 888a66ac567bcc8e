#pragma once
// The questions of a job about what its report contains and over which period: natal chart
// wheel, ingresses, transit-transit contacts, period dates, time zone, delta T, interpretations
// and precession. Each sets its entry of the job record.
#include <string>
#include <string_view>

#include "common/console.h"
#include "formats/job_control_file.h"

void ask_print_natal_chart(Console& console, JobRecord& job);
void ask_ingresses(Console& console, JobRecord& job);
void ask_transit_transit(Console& console, JobRecord& job);

// " 3/ 5/1985": month and day two characters each, a blank before one digit.
std::string stored_date(int month, int day, int year);
// The stored text of the date; lead is "Starting" or "Ending".
std::string ask_period_date(Console& console, std::string_view lead);
// "Mar. 5, 1985", the display form of a stored date; empty when the text is no date.
std::string period_date_display(std::string_view stored);

// An abbreviation with its hours, or a zone name of the tz database (kept as entry 9). The
// hours are typed and shown positive west and kept positive east.
void ask_time_zone(Console& console, JobRecord& job);
// The hours from Greenwich, positive west, of a zone at noon Greenwich time of a stored date.
float period_zone_hours_west(const std::string& zone_name, std::string_view starting_date);
void ask_period_delta_t(Console& console, JobRecord& job);
void ask_interpretations(Console& console, JobRecord& job);
void ask_precession(Console& console, JobRecord& job);
