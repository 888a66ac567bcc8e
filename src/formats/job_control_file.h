#pragma once
// The job control file I!FCF: the jobs in the order entered, 26 lines each, for each of the 13
// entries its label line and then its value line, every line ended by CR LF; no header, no job
// count, no end mark. Numbers stand in the number form (" 5 ", "-1 "); flags are -1 or 0. A job
// that asks for progressions, directions or returns has their entries after its 13
// (formats/technique_request.h), and one that asks for sky events its entry after those
// (formats/sky_event_options.h); a job that asks for none of them has none.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/outcome.h"
#include "common/state_block.h"
#include "formats/file_names.h"

inline constexpr int job_entry_count = 13;
inline constexpr int lines_per_job = 2 * job_entry_count;

// One job as the file holds it.
struct JobRecord {
    Flag compare_with_chart = no;              // 1
    Flag transit_transit_delineation = no;     // 2
    Flag transit_into_house_delineation = no;  // 3
    std::string input_file_name;               // 4, "none" without a natal chart
    Flag print_natal_chart = no;               // 5
    std::string format_file_name;              // 6
    std::string starting_date;                 // 7 " 3/ 5/1985"
    std::string ending_date;                   // 8
    std::string time_zone_abbreviation;        // 9, 4 characters, or a zone name of the tz database
    float hours_from_greenwich = 0;            // 10, positive east
    int16_t delta_t = 0;                       // 11, seconds
    Flag print_interpretations = no;           // 12
    Flag precession_correction = no;           // 13
    std::string techniques;                    // their words; empty, and not written, when none
    std::string return_place;                  // empty, and not written, for the birth place
    std::string sky_events;                    // their words; empty, and not written, when none
    bool operator==(const JobRecord&) const = default;
};

// A job date "MM/DD/YYYY" split at its "/" characters, each part read from its start and
// rounded half up; blanks may pad the parts (" 3/ 5/1985").
struct JobDate {
    int16_t month = 0, day = 0, year = 0;
};
// Nothing when the text is not a date of the calendar (month 1 to 12, the day within its month,
// year 1 to 9999).
std::optional<JobDate> parse_job_date(std::string_view text);

// The lines of a job: 26, and the optional entries it has.
std::vector<std::string> job_lines(const JobRecord& job);
// Whole jobs among the lines.
int job_count(const std::vector<std::string>& lines);
// The job numbered job_number (from 1) among the lines of a job control file, checked: every
// value of the job as job entry writes it. Messages name the file.
Outcome<JobRecord> job_from_lines(const std::vector<std::string>& lines, int job_number = 1,
                                  const std::string& file_name = job_control_file_name);
// The first job of the file; the file is not changed (the existence test deletes an empty one).
Outcome<JobRecord> read_first_job(const std::string& file_name = job_control_file_name);

// The file created anew, empty; false on an error.
bool create_job_control_file();
bool append_job(const JobRecord& job);
// The first job taken out once it is done: the rest rewritten through the work file, or the
// file deleted when no job is left. True while jobs are left. A file that cannot be read is
// left alone and counts as holding no further job.
Outcome<bool> remove_first_job();
