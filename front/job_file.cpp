/*
 * Converts a job from the form used in job entry to the record of the job control file, then hands
 * the record to the routines that format or append it.
 */
#include "front/job_file.h"

#include <cmath>

#include "common/number_form.h"

JobRecord job_record(const Job& job) {
    JobRecord record;
    record.compare_with_chart = job.compare_with_chart;
    record.transit_transit_delineation = job.transit_transit;
    record.transit_into_house_delineation = job.transit_into_house;
    record.input_file_name = job.input_file;
    record.print_natal_chart = job.print_natal_chart;
    record.format_file_name = job.format_file;
    record.starting_date = job.starting_date.stored;
    record.ending_date = job.ending_date.stored;
    record.time_zone_abbreviation = job.zone_abbreviation;
    // The sign flips from positive west to positive east: 5 hours west is stored as -5.
    record.hours_from_greenwich = -job.zone_hours_west;
    // The text is the whole seconds job entry computed, so it reads back exactly.
    record.delta_t = static_cast<int16_t>(std::floor(leading_number(job.delta_t_text) + 0.5));
    record.print_interpretations = job.print_interpretations;
    record.precession_correction = job.precession_correction;
    return record;
}

// The inner call takes a JobRecord and so reaches the overload for records, not this function
// again.
std::vector<std::string> job_lines(const Job& job) { return job_lines(job_record(job)); }

bool append_job(const Job& job) { return append_job(job_record(job)); }
