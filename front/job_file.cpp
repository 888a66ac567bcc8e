#include "front/job_file.h"

#include "common/files.h"
#include "common/number_form.h"

namespace {

std::string flag_line(Flag flag) { return number_form(flag != 0 ? -1.0f : 0.0f); }

}  // namespace

std::vector<std::string> job_lines(const Job& job) {
    const std::string compare_label =
        "Compare transits to natal chart? (" + number_form(-1) + "= true," + number_form(0) + "= false)";
    return {
        compare_label, flag_line(job.compare_with_chart),
        "Delineate any transit-transit?", flag_line(job.transit_transit),
        "Delineate any transit-into-house?", flag_line(job.transit_into_house),
        "Name of input file", job.input_file,
        "Print natal chart?", flag_line(job.print_natal_chart),
        "Name of format file", job.format_file,
        "Starting date", job.starting_date.stored,
        "Ending date", job.ending_date.stored,
        "Time zone abbreviation", job.zone_abbreviation,
        // Job entry keeps the hours positive west; the file holds them positive east.
        "Hours from Greenwich (- if W, + if E)", number_form(-job.zone_hours_west),
        "Approximate delta T", job.delta_t_text,
        "Print interpretations?", flag_line(job.print_interpretations),
        "Correct transits for precession?", flag_line(job.precession_correction),
    };
}

bool create_job_control_file() { return replace_file(job_control_file, ""); }

bool append_job(const Job& job) { return append_to_file(job_control_file, crlf_text(job_lines(job))); }
