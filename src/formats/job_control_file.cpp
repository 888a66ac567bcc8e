/*
 * Turns jobs into label and value lines and back, and keeps them on disk as a queue: append_job
 * adds at the end, read_first_job checks and returns the job at the front, and remove_first_job
 * takes it out. The 13 fixed entries are found by position, the optional ones by their label. As
 * those make jobs differ in length, a later job is reached only by measuring the ones before it
 * with job_length. job_from_lines gathers the first fault in a JobLines and hands out a record
 * only when there is none.
 */
#include "formats/job_control_file.h"

#include <cmath>

#include "common/calendar.h"
#include "common/files.h"
#include "common/number_form.h"
#include "common/time_zones.h"
#include "formats/sky_event_options.h"
#include "formats/technique_request.h"

namespace {

std::string flag_line(Flag flag) { return number_form(flag != 0 ? -1.0f : 0.0f); }

// A number rounded half up into 16 bits; nothing when it does not fit.
std::optional<int16_t> whole_16(double value) {
    // Halves go upward for both signs: 2.5 gives 3 and -2.5 gives -2.
    const double whole = std::floor(value + 0.5);
    // The test is put as "not within" so that NaN, which fails both comparisons, is refused too.
    // The cast below is undefined for a value that does not fit.
    if (!(whole >= -32768.0 && whole <= 32767.0)) return std::nullopt;
    return static_cast<int16_t>(whole);
}

// Like whole_16, but with the caller's bounds, which must themselves lie within 16 bits for the
// cast to hold.
std::optional<int16_t> date_part(std::string_view text, int low, int high) {
    const double whole = std::floor(leading_number(text) + 0.5);
    if (!(whole >= low && whole <= high)) return std::nullopt;
    return static_cast<int16_t>(whole);
}

// A view of one job with its fault message. It refers to the caller's lines and must not outlive
// them. value() does not test its index, so the 26 lines must be known to exist before it is used.
struct JobLines {
    const std::vector<std::string>& lines;
    std::size_t first = 0;  // index of the job's first label line
    std::string file_name;
    std::string fault;      // the first fault found, as the message says it

    const std::string& value(int entry) const {
        // Entry n has its label 2n - 2 lines after first and its value 2n - 1 after: entry 1 is
        // read from offset 1, entry 13 from offset 25.
        return lines[first + static_cast<std::size_t>(2 * entry - 1)];
    }
    void fail(const std::string& what) {
        // Later faults are dropped, so the message names the first one met while the reading goes
        // on.
        if (fault.empty()) fault = "Job control file " + file_name + ": " + what;
    }
    void out_of_range(int entry) {
        fail("the value of entry " + std::to_string(entry) + " is out of range");
    }
    // Flags and whole numbers are read from the start of their value line.
    int16_t whole(int entry) {
        const std::optional<int16_t> value_read = whole_16(leading_number(value(entry)));
        if (!value_read) out_of_range(entry);
        // The 0 only lets the reading continue; the recorded fault keeps such a record from being
        // returned.
        return value_read.value_or(0);
    }
    // A number that the whole value line holds.
    std::optional<double> number(int entry) {
        const std::optional<double> value_read = parse_number(value(entry));
        // An infinite or NaN value is still returned after the fault is set. The caller's range
        // test may then fail as well, but that no longer changes the message.
        if (!value_read || !std::isfinite(*value_read))
            fail("the value of entry " + std::to_string(entry) + " '" + value(entry) +
                 "' is not a number");
        return value_read;
    }
};

// The entries a job has after its 13 only when it asks for them, in the order they are written.
struct OptionalEntry {
    // The label and the member it belongs to. The pointer to member lets one table serve for
    // writing, measuring and reading, so a further entry needs only a new row.
    std::string_view label;
    std::string JobRecord::*value;
};
// The order matters: job_length looks for the labels in this order, which is also the order in
// which job_lines writes them.
const OptionalEntry optional_entries[] = {
    {techniques_label, &JobRecord::techniques},
    {return_place_label, &JobRecord::return_place},
    {sky_events_label, &JobRecord::sky_events},
};

// The lines of the job that starts at first: its 26, and the optional entries after them.
std::size_t job_length(const std::vector<std::string>& lines, std::size_t first) {
    // Gives 26 even when fewer lines are left, so callers must compare it with the size of the
    // list.
    std::size_t length = lines_per_job;
    // Each label is tried once, right after what has been counted so far, and counts only when its
    // value line exists too. A job with techniques and sky events grows from 26 to 28 to 30; a
    // label out of order ends the job early.
    for (const OptionalEntry& entry : optional_entries)
        if (first + length + 1 < lines.size() && lines[first + length] == entry.label) length += 2;
    return length;
}

// Where job number job_number (from 1) starts; past the end when the lines hold fewer jobs.
std::size_t job_start(const std::vector<std::string>& lines, int job_number) {
    std::size_t first = 0;
    // With a first job of 26 lines and a second of 30, job 3 starts at index 56.
    for (int n = 1; n < job_number && first < lines.size(); ++n) first += job_length(lines, first);
    return first;
}

}  // namespace

std::optional<JobDate> parse_job_date(std::string_view text) {
    const std::size_t first = text.find('/');
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = text.find('/', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const std::optional<int16_t> month = date_part(text.substr(0, first), 1, 12);
    const std::optional<int16_t> year = date_part(text.substr(second + 1), 1, 9999);
    if (!month || !year) return std::nullopt;
    // The day is read last because its limit needs both month and year: " 2/29/1984" is a date, "
    // 2/29/1985" is not. The month is already known to be 1 to 12, so it can index the table.
    const int16_t length = month_lengths(leap_year_of(*year))[*month];
    const std::optional<int16_t> day = date_part(text.substr(first + 1, second - first - 1), 1, length);
    if (!day) return std::nullopt;
    return JobDate{*month, *day, *year};
}

std::vector<std::string> job_lines(const JobRecord& job) {
    const std::string compare_label =
        "Compare transits to natal chart? (" + number_form(-1) + "= true," + number_form(0) + "= false)";
    // The order of these pairs fixes the entry numbers that job_from_lines passes to value(), and
    // there must be exactly job_entry_count of them, or each later job would be read out of step.
    std::vector<std::string> lines = {
        compare_label, flag_line(job.compare_with_chart),
        "Delineate any transit-transit?", flag_line(job.transit_transit_delineation),
        "Delineate any transit-into-house?", flag_line(job.transit_into_house_delineation),
        "Name of input file", job.input_file_name,
        "Print natal chart?", flag_line(job.print_natal_chart),
        "Name of format file", job.format_file_name,
        "Starting date", job.starting_date,
        "Ending date", job.ending_date,
        "Time zone abbreviation", job.time_zone_abbreviation,
        "Hours from Greenwich (- if W, + if E)", number_form(job.hours_from_greenwich),
        "Approximate delta T", std::to_string(job.delta_t),
        "Print interpretations?", flag_line(job.print_interpretations),
        "Correct transits for precession?", flag_line(job.precession_correction),
    };
    // An empty value writes neither label nor value, so an entry left out and an empty one read
    // back the same.
    for (const OptionalEntry& entry : optional_entries)
        if (!(job.*entry.value).empty()) lines.insert(lines.end(), {std::string(entry.label), job.*entry.value});
    return lines;
}

int job_count(const std::vector<std::string>& lines) {
    int count = 0;
    // A remainder of fewer than 26 lines is not counted: 60 lines without optional entries hold
    // two jobs.
    for (std::size_t first = 0; first + lines_per_job <= lines.size(); first += job_length(lines, first)) ++count;
    return count;
}

Outcome<JobRecord> job_from_lines(const std::vector<std::string>& lines, int job_number,
                                  const std::string& file_name) {
    // A number below 1 is caught here, because job_start would answer it with the first job.
    const std::size_t first = job_number < 1 ? 0 : job_start(lines, job_number);
    if (job_number < 1 || lines.size() < first + lines_per_job) {
        // job_start can land past the end of the list, and the unsigned subtraction would then
        // wrap to a huge count.
        const std::size_t have = lines.size() > first ? lines.size() - first : 0;
        return failure("Job control file " + file_name + " is cut short: its job has " +
                       std::to_string(have) + " of " + std::to_string(lines_per_job) + " lines");
    }
    JobLines job{lines, first, file_name, {}};
    // At least 26 lines are there by now, and job_length adds only pairs that exist, so first +
    // length stays within the list.
    const std::size_t length = job_length(lines, first);
    // Labels and values are searched before any value is used, and the first hit ends the reading.
    // The unsigned cast matters where char is signed: letters above 127 would be negative and pass
    // for control characters.
    for (std::size_t line = 1; line <= length; ++line)
        for (char c : lines[first + line - 1])
            if (static_cast<unsigned char>(c) < 32) {
                job.fail("line " + std::to_string(first + line) +
                         " holds a control character");
                return failure(job.fault);
            }
    JobRecord e;
    e.compare_with_chart = job.whole(1);
    e.transit_transit_delineation = job.whole(2);
    e.transit_into_house_delineation = job.whole(3);
    e.input_file_name = job.value(4);
    if (!is_job_input_file_name(e.input_file_name))
        job.fail("the input file name '" + e.input_file_name + "' is not a file name of the working directory");
    e.print_natal_chart = job.whole(5);
    e.format_file_name = job.value(6);
    if (!is_job_format_file_name(e.format_file_name))
        job.fail("the format file name '" + e.format_file_name + "' is not a file name of the working directory");
    e.starting_date = job.value(7);
    if (!parse_job_date(e.starting_date))
        job.fail("the starting date '" + e.starting_date + "' is not a date of the calendar");
    e.ending_date = job.value(8);
    if (!parse_job_date(e.ending_date))
        job.fail("the ending date '" + e.ending_date + "' is not a date of the calendar");
    e.time_zone_abbreviation = job.value(9);
    // Up to 4 characters are taken as they stand, without a lookup; only a longer text has to be a
    // known zone name.
    if (e.time_zone_abbreviation.size() > 4 && !is_zone_name(e.time_zone_abbreviation))
        job.fail("the time zone '" + e.time_zone_abbreviation + "' is longer than 4 characters");
    // Job entry accepts hours from -14 to 14 only; larger ones would overflow the report's times.
    if (const std::optional<double> hours = job.number(10)) {
        if (std::fabs(*hours) <= 14.0) e.hours_from_greenwich = static_cast<float>(*hours);
        else job.out_of_range(10);
    }
    // Written as a whole number, but a fraction is accepted and rounded half up: 54.5 becomes 55.
    if (const std::optional<double> seconds = job.number(11)) {
        if (const std::optional<int16_t> delta_t = whole_16(*seconds)) e.delta_t = *delta_t;
        else job.out_of_range(11);
    }
    e.print_interpretations = job.whole(12);
    e.precession_correction = job.whole(13);
    // Goes over the label and value pairs that job_length counted, so the next job's lines are not
    // touched.
    for (std::size_t at = first + lines_per_job; at + 1 < first + length; at += 2)
        for (const OptionalEntry& entry : optional_entries)
            if (lines[at] == entry.label) e.*entry.value = lines[at + 1];
    // This test and the one for sky events also run for a job without those entries. Both parsers
    // must therefore accept empty texts, or such a job would be refused.
    if (!technique_request_of(e.techniques, e.return_place))
        job.fail("the progressions, directions and returns '" + e.techniques + "' with the place '" +
                 e.return_place + "' are not what job entry writes");
    if (!parse_sky_event_words(e.sky_events))
        job.fail("the sky events '" + e.sky_events + "' are not what job entry writes");
    if (!job.fault.empty()) return failure(job.fault);
    return e;
}

Outcome<JobRecord> read_first_job(const std::string& file_name) {
    if (!exists_removing_empty(file_name)) return failure("Job control file " + file_name + " is missing");
    const std::optional<std::vector<std::string>> lines = read_text_lines(file_name);
    if (!lines) return failure("Job control file " + file_name + " cannot be read");
    return job_from_lines(*lines, 1, file_name);
}

bool create_job_control_file() { return replace_file(job_control_file_name, ""); }

bool append_job(const JobRecord& job) {
    // With no job count or end mark in the file, a new job can simply be added behind the others.
    return append_to_file(job_control_file_name, crlf_text(job_lines(job)));
}

Outcome<bool> remove_first_job() {
    const std::optional<std::vector<std::string>> lines = read_text_lines(job_control_file_name);
    if (!lines) return false;
    const std::string about = std::string("The job control file ") + job_control_file_name;
    // The job is measured, not checked, so one that job_from_lines refuses can still be taken out.
    const std::size_t length = job_length(*lines, 0);
    // A lone job cut short, say at 10 lines, is below the 26 that job_length gives, so the file is
    // deleted as if its last job were done.
    if (lines->size() > length) {
        const std::vector<std::string> rest(lines->begin() + static_cast<std::ptrdiff_t>(length), lines->end());
        if (!replace_file(job_control_file_name, crlf_text(rest), job_control_work_file_name))
            return failure(about + " cannot be rewritten; job stopped.");
        return true;
    }
    // The directory is synced only once the deletion has worked. Without the sync a crash could
    // bring the file back, and the finished job would run again.
    if (!delete_file(job_control_file_name) || !sync_directory_of(job_control_file_name))
        return failure(about + " cannot be deleted; job stopped.");
    return false;
}
