#pragma once
// The job record and the natal data record built from the checked values of their items, the one
// way every front end builds them: the dialog puts each answer as it is given (an item not given
// keeps its value, so a job's values carry over to the next), the command line puts all of them
// at once.
#include <cstdint>
#include <optional>
#include <string>

#include "formats/job_control_file.h"
#include "formats/natal_data_file.h"
#include "job_checks/date_checks.h"

// The report's zone as entry 9 keeps it (an abbreviation of 4 characters or a zone name) and its
// hours, positive west as job entry asks and shows them.
struct ReportZone {
    std::string text;
    float hours_west = 0;
};

// Every member starts empty, so a front end names only the items it puts.
struct JobValues {
    std::optional<bool> compare_with_chart{};
    std::optional<bool> transit_transit_delineation{};
    std::optional<bool> transit_into_house_delineation{};
    std::optional<std::string> input_file_name{};
    std::optional<bool> print_natal_chart{};
    std::optional<std::string> format_file_name{};
    std::optional<std::string> starting_date{};  // stored texts
    std::optional<std::string> ending_date{};
    std::optional<ReportZone> zone{};
    std::optional<int16_t> delta_t{};
    std::optional<bool> print_interpretations{};
    std::optional<bool> precession_correction{};
};

// The given values into the job. A job that is not compared against a chart (compare given as
// no) has the input file "none" and delineates transit-transit contacts, whatever else is
// given. The zone's hours go to entry 10 positive east.
void put_job_values(JobRecord& job, const JobValues& values);

struct BirthValues {
    std::optional<std::string> name{};
    std::optional<CalendarDate> date{};
    std::optional<float> clock_time{};
    std::optional<std::string> am_pm{};
    std::optional<std::string> zone_abbreviation{};
    std::optional<float> zone_hours{};  // positive west
    std::optional<int16_t> delta_t{};
    std::optional<int16_t> house_system{};
    std::optional<std::string> place{};
    std::optional<float> latitude{};    // as checked: south as 360 minus the value
    std::optional<float> longitude{};   // west as 360 minus the value
    std::optional<int16_t> zodiac{};
};

void put_birth_values(NatalData& data, const BirthValues& values);
