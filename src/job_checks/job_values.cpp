/*
 * Copies the items that are present into the job record or the natal data record and leaves the
 * other fields as they were. Repeated calls can therefore fill a record answer by answer. Nothing
 * is checked here, so values must have passed their checks before.
 */
#include "job_checks/job_values.h"

namespace {

template <class Field, class Value>
void put(Field& field, const std::optional<Value>& value) {
    if (value) field = *value;
}

void put_flag(Flag& field, const std::optional<bool>& value) {
    // The record keeps flags in its own Flag type, so a bool goes through flag_of instead of plain
    // assignment.
    if (value) field = flag_of(*value);
}

}  // namespace

void put_job_values(JobRecord& job, const JobValues& values) {
    put_flag(job.compare_with_chart, values.compare_with_chart);
    put_flag(job.transit_transit_delineation, values.transit_transit_delineation);
    put_flag(job.transit_into_house_delineation, values.transit_into_house_delineation);
    put(job.input_file_name, values.input_file_name);
    put_flag(job.print_natal_chart, values.print_natal_chart);
    put(job.format_file_name, values.format_file_name);
    put(job.starting_date, values.starting_date);
    put(job.ending_date, values.ending_date);
    if (values.zone) {
        job.time_zone_abbreviation = values.zone->text;
        // The sign turns from positive west to positive east: 5 hours west is stored as -5.
        job.hours_from_greenwich = -values.zone->hours_west;
    }
    put(job.delta_t, values.delta_t);
    put_flag(job.print_interpretations, values.print_interpretations);
    put_flag(job.precession_correction, values.precession_correction);
    // Without a chart there is nothing but the transiting bodies to report.
    if (values.compare_with_chart == false) {
        job.input_file_name = "none";
        job.transit_transit_delineation = yes;
    }
}

void put_birth_values(NatalData& data, const BirthValues& values) {
    put(data.name, values.name);
    // Month, day and year change together, so a record never mixes parts of two dates.
    if (values.date) {
        data.month = values.date->month;
        data.day = values.date->day;
        data.year = values.date->year;
    }
    put(data.clock_time, values.clock_time);
    put(data.am_pm, values.am_pm);
    put(data.zone_abbreviation, values.zone_abbreviation);
    put(data.zone_hours, values.zone_hours);
    put(data.delta_t, values.delta_t);
    put(data.house_system, values.house_system);
    put(data.place, values.place);
    put(data.latitude, values.latitude);
    put(data.longitude, values.longitude);
    put(data.zodiac, values.zodiac);
}
