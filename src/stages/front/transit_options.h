#pragma once
// The questions of a job about what its report contains and over which period: natal chart
// wheel, ingresses, transit-transit contacts, period dates, time zone, delta T, interpretations
// and precession; and, asked only at the job review, progressions, directions and returns. Each
// answer is checked by the job checks and put into the job record.
#include <string>
#include <string_view>

#include "common/console.h"
#include "formats/job_control_file.h"
#include "job_checks/date_checks.h"
#include "job_checks/zone_checks.h"

void ask_print_natal_chart(Console& console, JobRecord& job);
void ask_ingresses(Console& console, JobRecord& job);
void ask_transit_transit(Console& console, JobRecord& job);

// The stored text of the date; lead is "Starting" or "Ending".
std::string ask_period_date(Console& console, std::string_view lead);

// An abbreviation with its hours, or a zone name of the tz database (kept as entry 9). The
// hours are typed and shown positive west and kept positive east.
void ask_time_zone(Console& console, JobRecord& job);
void ask_period_delta_t(Console& console, JobRecord& job);
void ask_interpretations(Console& console, JobRecord& job);
void ask_precession(Console& console, JobRecord& job);

// Which of the progressions, directions and returns a job compared against a chart asks for,
// and where its return charts are cast. A job without a chart asks for none, without a question.
void ask_techniques(Console& console, JobRecord& job);
